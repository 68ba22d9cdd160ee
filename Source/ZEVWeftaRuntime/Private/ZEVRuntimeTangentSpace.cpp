// Copyright ZEV. All Rights Reserved.

#include "ZEVRuntimeUtils.h"

#include "Async/ParallelFor.h"

#include <algorithm>
#include <limits>

using namespace ZevWeftaCore;

namespace
{
// Squared length below which a direction counts as none.
constexpr float MinDirectionSizeSquared = 1e-12f;

// Whether a vector of this squared length has a direction: long enough, and neither NaN nor infinite.
bool IsUsableSizeSquared(float SizeSquared)
{
	return SizeSquared > MinDirectionSizeSquared && SizeSquared <= std::numeric_limits<float>::max();
}

bool IsUsable(const FVector3f& Vector)
{
	return IsUsableSizeSquared(Vector.SizeSquared());
}

// Some unit vector perpendicular to a unit normal: the axis least aligned with it, made perpendicular.
FVector3f AnyPerpendicular(const FVector3f& Normal)
{
	const FVector3f Axis = FMath::Abs(Normal.X) < 0.9f ? FVector3f(1.0f, 0.0f, 0.0f) : FVector3f(0.0f, 1.0f, 0.0f);
	return (Axis - Normal * (Normal | Axis)).GetSafeNormal();
}

FVector3f Subtract(const Vec3& A, const Vec3& B)
{
	return FVector3f(A.X - B.X, A.Y - B.Y, A.Z - B.Z);
}

/**
 * What the triangles around a position say of its frame: the sum of their unit UV tangents, each
 * weighted by the triangle's area, and the area-weighted sum of their UV handedness (negative where
 * the mapping is mirrored). Four floats, so that a corner adds in one step.
 */
struct FTangentSum
{
	float X = 0.0f;
	float Y = 0.0f;
	float Z = 0.0f;
	float Handedness = 0.0f;
};

// Fewer positions than this a thread are not worth handing to another thread.
constexpr int32 MinPositionsPerRange = 4096;

/**
 * Area weights need no angle per corner: the cross product of a triangle's edges is twice its area
 * and already at hand, so each triangle costs two square roots instead of three arc cosines and six
 * normalisations.
 *
 * The positions are split into ranges that threads sum at the same time: each range goes through
 * all triangles and adds to its own positions only. A position thus receives its triangles in their
 * order whatever the ranges are, and the frames do not depend on the number of threads.
 */
class FTangentAccumulator
{
public:
	FTangentAccumulator(const std::vector<Vec3>& InPositions, const std::vector<Vec2>& InUVs,
		TArray<const std::vector<int32_t>*> InIndexLists)
		: Positions(InPositions)
		, UVs(InUVs)
		, IndexLists(MoveTemp(InIndexLists))
		, NumPositions(uint32(InPositions.size()))
		, Sums(GetThreadSums())
	{
	}

	/** Writes the frame of every position; Normals may be shorter than the positions. */
	void Compute(const std::vector<Vec3>& Normals, TArray<FVector3f>& OutTangentX, TArray<FVector3f>& OutTangentY)
	{
		Sums.SetNumUninitialized(int32(NumPositions), EAllowShrinking::No);
		OutTangentX.SetNumUninitialized(int32(NumPositions));
		OutTangentY.SetNumUninitialized(int32(NumPositions));
		const TArray<FVector3f> FaceNormals = HasAllNormals(Normals) ? TArray<FVector3f>() : SumFaceNormals();
		const int32 NumRanges =
			FMath::Clamp(int32(NumPositions) / MinPositionsPerRange, 1, UE::Core::ParallelFor::GetMaxConcurrency());
		ParallelFor(NumRanges, [&](int32 Range) {
			const uint32 First = uint32(uint64(NumPositions) * Range / NumRanges);
			const uint32 Last = uint32(uint64(NumPositions) * (Range + 1) / NumRanges);
			std::fill(Sums.GetData() + First, Sums.GetData() + Last, FTangentSum());
			for (const std::vector<int32_t>* Indices : IndexLists)
			{
				AddTriangles(*Indices, First, Last - First);
			}
			Finish(Normals, FaceNormals, First, Last, OutTangentX, OutTangentY);
		});
	}

private:
	/**
	 * Adds the triangles' tangents to the positions from First on, Count of them. A block of
	 * triangles is worked out before any of it is added: the roots and divisions of one triangle then
	 * need not wait for the sums the previous triangle is still adding to.
	 */
	void AddTriangles(const std::vector<int32_t>& Indices, uint32 First, uint32 Count)
	{
		constexpr int32 BlockTriangles = 256;
		FTangentSum Contributions[BlockTriangles];
		// Negative indices read as large unsigned ones, which every range check refuses.
		const uint32* Corners = reinterpret_cast<const uint32*>(Indices.data());
		const size_t NumTriangles = Indices.size() / 3;
		FTangentSum* SumData = Sums.GetData();
		for (size_t BlockStart = 0; BlockStart < NumTriangles; BlockStart += BlockTriangles)
		{
			const int32 NumInBlock = int32(FMath::Min<size_t>(BlockTriangles, NumTriangles - BlockStart));
			const uint32* BlockCorners = Corners + 3 * BlockStart;
			for (int32 Triangle = 0; Triangle < NumInBlock; ++Triangle)
			{
				const uint32* Corner = BlockCorners + 3 * Triangle;
				const bool bInRange =
					Corner[0] - First < Count || Corner[1] - First < Count || Corner[2] - First < Count;
				Contributions[Triangle] = bInRange ? Contribution(Corner[0], Corner[1], Corner[2]) : FTangentSum();
			}
			// Adding a zero leaves a sum as it was, so triangles that give nothing need no test here.
			for (int32 Triangle = 0; Triangle < NumInBlock; ++Triangle)
			{
				const uint32* Corner = BlockCorners + 3 * Triangle;
				for (int32 Side = 0; Side < 3; ++Side)
				{
					if (Corner[Side] - First < Count)
					{
						Add(SumData[Corner[Side]], Contributions[Triangle]);
					}
				}
			}
		}
	}

	/** The area-weighted unit UV tangent and handedness of one triangle; zeros when it has none. */
	FTangentSum Contribution(uint32 A, uint32 B, uint32 C) const
	{
		if (A >= NumPositions || B >= NumPositions || C >= NumPositions || A >= UVs.size() || B >= UVs.size() ||
			C >= UVs.size())
		{
			// Out of range, or without UVs: no UV direction to give.
			return FTangentSum();
		}
		const Vec3* PositionData = Positions.data();
		const Vec2* UVData = UVs.data();
		const FVector3f Edge1 = Subtract(PositionData[B], PositionData[A]);
		const FVector3f Edge2 = Subtract(PositionData[C], PositionData[A]);
		const float DoubleAreaSquared = (Edge1 ^ Edge2).SizeSquared();
		if (!IsUsableSizeSquared(DoubleAreaSquared))
		{
			return FTangentSum();
		}
		const Vec2& UV0 = UVData[A];
		const float DeltaU1 = UVData[B].X - UV0.X;
		const float DeltaV1 = UVData[B].Y - UV0.Y;
		const float DeltaU2 = UVData[C].X - UV0.X;
		const float DeltaV2 = UVData[C].Y - UV0.Y;
		const float Determinant = DeltaU1 * DeltaV2 - DeltaU2 * DeltaV1;
		if (!(FMath::Abs(Determinant) > UE_SMALL_NUMBER))
		{
			return FTangentSum();
		}
		// The direction of increasing U on the triangle, times the determinant. Since the edges' cross
		// product is the determinant times U x V, the mapping is mirrored on this side of the triangle
		// exactly where the determinant is negative.
		const FVector3f ScaledU = Edge1 * DeltaV2 - Edge2 * DeltaV1;
		// The U direction itself is ScaledU / Determinant; it needs a usable length too.
		const float ScaledUSizeSquared = ScaledU.SizeSquared();
		if (!(ScaledUSizeSquared > MinDirectionSizeSquared * (Determinant * Determinant)) ||
			!(ScaledUSizeSquared <= std::numeric_limits<float>::max()))
		{
			return FTangentSum();
		}
		// Two independent roots rather than a root then a division: neither waits for the other.
		const float Area = FMath::Sqrt(DoubleAreaSquared);
		const float Scale = FMath::Sqrt(DoubleAreaSquared / ScaledUSizeSquared);
		const float Sign = Determinant > 0.0f ? 1.0f : -1.0f;
		const FVector3f Weighted = ScaledU * (Sign * Scale);
		return FTangentSum{Weighted.X, Weighted.Y, Weighted.Z, Sign * Area};
	}

	static void Add(FTangentSum& Sum, const FTangentSum& Contribution)
	{
		Sum.X += Contribution.X;
		Sum.Y += Contribution.Y;
		Sum.Z += Contribution.Z;
		Sum.Handedness += Contribution.Handedness;
	}

	void Finish(const std::vector<Vec3>& Normals, const TArray<FVector3f>& FaceNormals, uint32 First, uint32 Last,
		TArray<FVector3f>& OutTangentX, TArray<FVector3f>& OutTangentY) const
	{
		FVector3f* TangentData = OutTangentX.GetData();
		FVector3f* BitangentData = OutTangentY.GetData();
		for (uint32 Index = First; Index < Last; ++Index)
		{
			FVector3f Normal =
				Index < Normals.size() ? ZEVRuntimeUtils::ToFVector3f(Normals[Index]) : FVector3f::ZeroVector;
			if (!IsUsable(Normal))
			{
				Normal = IsUsable(FaceNormals[Index]) ? FaceNormals[Index] : FVector3f(0.0f, 0.0f, 1.0f);
			}
			Normal *= FMath::InvSqrt(Normal.SizeSquared());

			// Gram-Schmidt: the tangent's part along the normal is removed.
			const FTangentSum& Sum = Sums[Index];
			const FVector3f Summed(Sum.X, Sum.Y, Sum.Z);
			FVector3f Tangent = Summed - Normal * (Normal | Summed);
			const float TangentSizeSquared = Tangent.SizeSquared();
			Tangent = IsUsableSizeSquared(TangentSizeSquared) ? Tangent * FMath::InvSqrt(TangentSizeSquared)
															  : AnyPerpendicular(Normal);

			const FVector3f Bitangent = Normal ^ Tangent;
			TangentData[Index] = Tangent;
			// A negative handedness: the UV mapping is mirrored here.
			BitangentData[Index] = Sum.Handedness < 0.0f ? -Bitangent : Bitangent;
		}
	}

	bool HasAllNormals(const std::vector<Vec3>& Normals) const
	{
		if (Normals.size() < size_t(NumPositions))
		{
			return false;
		}
		bool bAllUsable = true;
		for (uint32 Index = 0; Index < NumPositions; ++Index)
		{
			bAllUsable &= IsUsable(ZEVRuntimeUtils::ToFVector3f(Normals[Index]));
		}
		return bAllUsable;
	}

	/** Per position the area-weighted normal of the triangles around it, for positions without a normal. */
	TArray<FVector3f> SumFaceNormals() const
	{
		TArray<FVector3f> FaceNormals;
		FaceNormals.SetNumZeroed(int32(NumPositions));
		for (const std::vector<int32_t>* Indices : IndexLists)
		{
			for (size_t First = 0; First + 2 < Indices->size(); First += 3)
			{
				const uint32 A = uint32((*Indices)[First]);
				const uint32 B = uint32((*Indices)[First + 1]);
				const uint32 C = uint32((*Indices)[First + 2]);
				if (A >= NumPositions || B >= NumPositions || C >= NumPositions)
				{
					continue;
				}
				const FVector3f FaceNormal =
					Subtract(Positions[B], Positions[A]) ^ Subtract(Positions[C], Positions[A]);
				if (!IsUsable(FaceNormal))
				{
					continue;
				}
				FaceNormals[A] += FaceNormal;
				FaceNormals[B] += FaceNormal;
				FaceNormals[C] += FaceNormal;
			}
		}
		return FaceNormals;
	}

	const std::vector<Vec3>& Positions;
	const std::vector<Vec2>& UVs;
	/**
	 * The sums are kept from call to call on each thread: an animation computes the frames of one
	 * mesh over and over, and a fresh buffer each time would leave a hole in the heap beside every
	 * sample saved meanwhile.
	 */
	static TArray<FTangentSum>& GetThreadSums()
	{
		thread_local TArray<FTangentSum> ThreadSums;
		return ThreadSums;
	}

	const TArray<const std::vector<int32_t>*> IndexLists;
	const uint32 NumPositions;
	TArray<FTangentSum>& Sums;
};
}

void ZEVRuntimeUtils::ComputeTangentSpace(
	const Surface& InSurface, TArray<FVector3f>& OutTangentX, TArray<FVector3f>& OutTangentY)
{
	TArray<const std::vector<int32_t>*> IndexLists;
	for (const SurfaceGroup& Group : InSurface.Groups)
	{
		IndexLists.Add(&Group.Indices);
	}
	FTangentAccumulator(InSurface.Positions, InSurface.UVs, MoveTemp(IndexLists))
		.Compute(InSurface.Normals, OutTangentX, OutTangentY);
}

void ZEVRuntimeUtils::ComputeTangentSpace(const std::vector<Vec3>& Positions, const std::vector<Vec2>& UVs,
	const std::vector<Vec3>& Normals, const std::vector<int32_t>& Indices, TArray<FVector3f>& OutTangentY,
	TArray<FVector3f>& OutTangentX)
{
	FTangentAccumulator(Positions, UVs, {&Indices}).Compute(Normals, OutTangentX, OutTangentY);
}
