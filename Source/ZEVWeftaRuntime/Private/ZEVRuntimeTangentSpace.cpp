// Copyright ZEV. All Rights Reserved.

#include "ZEVRuntimeUtils.h"

using namespace ZevWeftaCore;

namespace
{
// Squared length below which a direction counts as none.
constexpr float MinDirectionSizeSquared = 1e-12f;

bool IsUsable(const FVector3f& Vector)
{
	return !Vector.ContainsNaN() && Vector.SizeSquared() > MinDirectionSizeSquared;
}

// Angle between two edges leaving a corner, in radians; 0 for a degenerate edge.
float CornerAngle(const FVector3f& EdgeA, const FVector3f& EdgeB)
{
	const FVector3f A = EdgeA.GetSafeNormal();
	const FVector3f B = EdgeB.GetSafeNormal();
	return FMath::Acos(FMath::Clamp(A | B, -1.0f, 1.0f));
}

// Some unit vector perpendicular to a unit normal: the axis least aligned with it, made perpendicular.
FVector3f AnyPerpendicular(const FVector3f& Normal)
{
	const FVector3f Axis = FMath::Abs(Normal.X) < 0.9f ? FVector3f(1.0f, 0.0f, 0.0f) : FVector3f(0.0f, 1.0f, 0.0f);
	return (Axis - Normal * (Normal | Axis)).GetSafeNormal();
}

/** Sums per position of the corner-angle weighted directions of the triangles around it. */
class FTangentAccumulator
{
public:
	FTangentAccumulator(const std::vector<Vec3>& InPositions, const std::vector<Vec2>& InUVs)
		: Positions(InPositions)
		, UVs(InUVs)
	{
		const int32 Count = int32(Positions.size());
		Tangents.SetNumZeroed(Count);
		Bitangents.SetNumZeroed(Count);
		FaceNormals.SetNumZeroed(Count);
	}

	void AddTriangles(const std::vector<int32_t>& Indices)
	{
		for (size_t First = 0; First + 2 < Indices.size(); First += 3)
		{
			AddTriangle(Indices[First], Indices[First + 1], Indices[First + 2]);
		}
	}

	/** Writes the frame of every position; Normals may be shorter than the positions. */
	void Finish(const std::vector<Vec3>& Normals, TArray<FVector3f>& OutTangentX, TArray<FVector3f>& OutTangentY) const
	{
		const int32 Count = Tangents.Num();
		OutTangentX.SetNumUninitialized(Count);
		OutTangentY.SetNumUninitialized(Count);
		for (int32 Index = 0; Index < Count; ++Index)
		{
			FVector3f Normal =
				size_t(Index) < Normals.size() ? ZEVRuntimeUtils::ToFVector3f(Normals[Index]) : FVector3f::ZeroVector;
			if (!IsUsable(Normal))
			{
				Normal = IsUsable(FaceNormals[Index]) ? FaceNormals[Index] : FVector3f(0.0f, 0.0f, 1.0f);
			}
			Normal = Normal.GetSafeNormal();

			// Gram-Schmidt: the tangent's part along the normal is removed.
			FVector3f Tangent = Tangents[Index] - Normal * (Normal | Tangents[Index]);
			Tangent = IsUsable(Tangent) ? Tangent.GetSafeNormal() : AnyPerpendicular(Normal);

			FVector3f Bitangent = Normal ^ Tangent;
			if ((Bitangent | Bitangents[Index]) < 0.0f)
			{
				// The UV mapping is mirrored here.
				Bitangent = -Bitangent;
			}
			OutTangentX[Index] = Tangent;
			OutTangentY[Index] = Bitangent;
		}
	}

private:
	bool IsPosition(int32_t Index) const { return Index >= 0 && size_t(Index) < Positions.size(); }
	bool HasUV(int32_t Index) const { return size_t(Index) < UVs.size(); }

	void AddTriangle(int32_t A, int32_t B, int32_t C)
	{
		if (!IsPosition(A) || !IsPosition(B) || !IsPosition(C))
		{
			return;
		}
		const int32_t Corners[3] = {A, B, C};
		const FVector3f P[3] = {ZEVRuntimeUtils::ToFVector3f(Positions[A]), ZEVRuntimeUtils::ToFVector3f(Positions[B]),
			ZEVRuntimeUtils::ToFVector3f(Positions[C])};
		const FVector3f Edge1 = P[1] - P[0];
		const FVector3f Edge2 = P[2] - P[0];
		const FVector3f FaceNormal = Edge1 ^ Edge2;
		if (!IsUsable(FaceNormal))
		{
			// No area: the triangle has no direction to give.
			return;
		}
		const FVector3f UnitFaceNormal = FaceNormal.GetSafeNormal();

		FVector3f Tangent = FVector3f::ZeroVector;
		FVector3f Bitangent = FVector3f::ZeroVector;
		if (HasUV(A) && HasUV(B) && HasUV(C))
		{
			const FVector2f UV0 = ZEVRuntimeUtils::ToFVector2f(UVs[A]);
			const FVector2f DeltaUV1 = ZEVRuntimeUtils::ToFVector2f(UVs[B]) - UV0;
			const FVector2f DeltaUV2 = ZEVRuntimeUtils::ToFVector2f(UVs[C]) - UV0;
			const float Determinant = DeltaUV1.X * DeltaUV2.Y - DeltaUV2.X * DeltaUV1.Y;
			if (FMath::Abs(Determinant) > UE_SMALL_NUMBER)
			{
				// Directions of increasing U and V on the triangle; their length does not matter.
				const FVector3f UDirection = (Edge1 * DeltaUV2.Y - Edge2 * DeltaUV1.Y) / Determinant;
				const FVector3f VDirection = (Edge2 * DeltaUV1.X - Edge1 * DeltaUV2.X) / Determinant;
				if (IsUsable(UDirection) && IsUsable(VDirection))
				{
					Tangent = UDirection.GetSafeNormal();
					Bitangent = VDirection.GetSafeNormal();
				}
			}
		}

		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			const float Angle = CornerAngle(P[(Corner + 1) % 3] - P[Corner], P[(Corner + 2) % 3] - P[Corner]);
			const int32_t Index = Corners[Corner];
			Tangents[Index] += Tangent * Angle;
			Bitangents[Index] += Bitangent * Angle;
			FaceNormals[Index] += UnitFaceNormal * Angle;
		}
	}

	const std::vector<Vec3>& Positions;
	const std::vector<Vec2>& UVs;
	TArray<FVector3f> Tangents;
	TArray<FVector3f> Bitangents;
	TArray<FVector3f> FaceNormals;
};
}

void ZEVRuntimeUtils::ComputeTangentSpace(
	const Surface& InSurface, TArray<FVector3f>& OutTangentX, TArray<FVector3f>& OutTangentY)
{
	FTangentAccumulator Accumulator(InSurface.Positions, InSurface.UVs);
	for (const SurfaceGroup& Group : InSurface.Groups)
	{
		Accumulator.AddTriangles(Group.Indices);
	}
	Accumulator.Finish(InSurface.Normals, OutTangentX, OutTangentY);
}

void ZEVRuntimeUtils::ComputeTangentSpace(const std::vector<Vec3>& Positions, const std::vector<Vec2>& UVs,
	const std::vector<Vec3>& Normals, const std::vector<int32_t>& Indices, TArray<FVector3f>& OutTangentY,
	TArray<FVector3f>& OutTangentX)
{
	FTangentAccumulator Accumulator(Positions, UVs);
	Accumulator.AddTriangles(Indices);
	Accumulator.Finish(Normals, OutTangentX, OutTangentY);
}
