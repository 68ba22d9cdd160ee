// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "SampleMath.h"

namespace ZevWeftaSample
{
using ZevWeftaCore::Surface;
using ZevWeftaCore::SurfaceGroup;

/** A point of a parametric patch: position and outward normal at (U, V) in [0, 1]^2. */
struct FPatchPoint
{
	Vec3 Position;
	Vec3 Normal;
};
using FPatchFunction = std::function<FPatchPoint(float U, float V)>;

/**
 * Appends a grid of (Columns + 1) x (Rows + 1) vertices sampled from a patch to a surface, with
 * UVs, tangents along U, and two triangles per cell in the group's index list. Triangles wind so
 * that (B - A) x (C - A) follows the patch's normal.
 */
void AppendPatch(Surface& Target, SurfaceGroup& Group, int32_t Columns, int32_t Rows, const FPatchFunction& Patch);

/** Appends a flat rectangle: Origin plus U along AxisU and V along AxisV, facing AxisU x AxisV. */
void AppendQuad(Surface& Target, SurfaceGroup& Group, const Vec3& Origin, const Vec3& AxisU, const Vec3& AxisV,
	int32_t Columns, int32_t Rows);

/**
 * Appends a closed box around the segment From -> To with a square cross-section of the given
 * width, its length divided into Segments rings so that it can bend. Calls OnVertex with the
 * parameter along the segment (0 at From, 1 at To) of every vertex appended.
 */
void AppendSegmentBox(Surface& Target, SurfaceGroup& Group, const Vec3& From, const Vec3& To, float Width,
	int32_t Segments, const std::function<void(float)>& OnVertex);

/** A surface with its name and no geometry yet. */
Surface MakeSurface(const std::string& Name, int32_t BaseVertexIndex);
} // namespace ZevWeftaSample
