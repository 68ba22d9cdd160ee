// Copyright ZEV. All Rights Reserved.

#include "SampleMeshBuilder.h"

#include <array>

namespace ZevWeftaSample
{
namespace
{
// Kind 5: a section of a skeletal mesh, the one kind the design application names for us.
constexpr int32_t SurfaceSectionKind = 5;
} // namespace

// BaseVertexIndex is the mesh-wide number of this surface's first vertex; callers pass the count
// of vertices in the surfaces before it.
Surface MakeSurface(const std::string& Name, int32_t BaseVertexIndex)
{
	Surface Result;
	Result.Name = Name;
	Result.Kind = static_cast<ZevWeftaCore::SurfaceKind>(SurfaceSectionKind);
	Result.BaseVertexIndex = BaseVertexIndex;
	return Result;
}

void AppendPatch(Surface& Target, SurfaceGroup& Group, int32_t Columns, int32_t Rows, const FPatchFunction& Patch)
{
	// Indices are local to the surface and offset by the vertices already present, so several
	// patches can share one surface.
	const int32_t First = static_cast<int32_t>(Target.Positions.size());
	// Finite-difference step for the tangent. At U = 1 the samples become (1 - Step, 1), a
	// backward difference.
	const float Step = 1.0f / 1024.0f;
	for (int32_t Row = 0; Row <= Rows; ++Row)
	{
		// Columns and Rows must be at least 1.
		const float V = float(Row) / float(Rows);
		for (int32_t Column = 0; Column <= Columns; ++Column)
		{
			const float U = float(Column) / float(Columns);
			const FPatchPoint Point = Patch(U, V);
			const Vec3 Ahead = Patch(U < 1.0f ? U + Step : U, V).Position;
			const Vec3 Behind = Patch(U < 1.0f ? U : U - Step, V).Position;
			const Vec3 Along = Ahead - Behind;
			// The tangent follows U, made orthogonal to the normal.
			const Vec3 Tangent = Normalize(Along - Point.Normal * Dot(Along, Point.Normal));
			Target.Positions.push_back(Point.Position);
			Target.Normals.push_back(Point.Normal);
			Target.Tangents.push_back(Tangent);
			Target.UVs.push_back({U, V});
		}
	}
	const int32_t Stride = Columns + 1;
	for (int32_t Row = 0; Row < Rows; ++Row)
	{
		for (int32_t Column = 0; Column < Columns; ++Column)
		{
			// Example: Columns = Rows = 1 with First = 0 gives A = 0, B = 1, C = 3, D = 2, and
			// triangles (0, 1, 3) and (0, 3, 2).
			const int32_t A = First + Row * Stride + Column;
			const int32_t B = A + 1;
			const int32_t C = A + Stride + 1;
			const int32_t D = A + Stride;
			Group.Indices.insert(Group.Indices.end(), {A, B, C, A, C, D});
		}
	}
}

void AppendQuad(Surface& Target, SurfaceGroup& Group, const Vec3& Origin, const Vec3& AxisU, const Vec3& AxisV,
	int32_t Columns, int32_t Rows)
{
	// One normal for the whole rectangle; Columns and Rows only subdivide it.
	const Vec3 Normal = Normalize(Cross(AxisU, AxisV));
	AppendPatch(Target, Group, Columns, Rows, [&](float U, float V) {
		return FPatchPoint{Origin + AxisU * U + AxisV * V, Normal};
	});
}

void AppendSegmentBox(Surface& Target, SurfaceGroup& Group, const Vec3& From, const Vec3& To, float Width,
	int32_t Segments, const std::function<void(float)>& OnVertex)
{
	const Vec3 Axis = To - From;
	const Vec3 Direction = Normalize(Axis);
	// Any vector not parallel to the segment gives the box its sides.
	const Vec3 Helper = std::abs(Direction.Z) < 0.9f ? Vec3{0.0f, 0.0f, 1.0f} : Vec3{1.0f, 0.0f, 0.0f};
	const Vec3 Side = Normalize(Cross(Helper, Direction)) * Width;
	// Side and Up are both scaled to Width, and Corner moves back by half of each, so the box is
	// centred on the segment.
	const Vec3 Up = Normalize(Cross(Direction, Side)) * Width;
	const Vec3 Corner = From - Side * 0.5f - Up * 0.5f;

	auto AppendTracked = [&](const Vec3& Origin, const Vec3& AxisU, const Vec3& AxisV, int32_t Rows) {
		const std::size_t Before = Target.Positions.size();
		AppendQuad(Target, Group, Origin, AxisU, AxisV, 1, Rows);
		for (std::size_t Index = Before; Index < Target.Positions.size(); ++Index)
		{
			// Projects each new vertex onto the segment; side rows give fractions such as 0.25,
			// and the caps give 0 and 1. Clamping keeps rounding inside [0, 1].
			const float T = Dot(Target.Positions[Index] - From, Axis) / Dot(Axis, Axis);
			OnVertex(std::min(1.0f, std::max(0.0f, T)));
		}
	};
	// The four sides run along the segment, each facing outwards; the caps close the ends.
	const std::array<std::array<Vec3, 2>, 4> Sides = {{
		{Corner, Side},
		{Corner + Side, Up},
		{Corner + Side + Up, Side * -1.0f},
		{Corner + Up, Up * -1.0f},
	}};
	for (const std::array<Vec3, 2>& Face : Sides)
	{
		// Each side has one column across and Segments rows along Axis, giving 2 × (Segments + 1)
		// vertices; the whole box has 8 × Segments + 16, which is 48 for Segments = 4.
		AppendTracked(Face[0], Face[1], Axis, Segments);
	}
	// Up × Side points back along the segment at From; the far cap swaps the axes to face forwards
	// at To.
	AppendTracked(Corner, Up, Side, 1);
	AppendTracked(Corner + Axis, Side, Up, 1);
}
} // namespace ZevWeftaSample
