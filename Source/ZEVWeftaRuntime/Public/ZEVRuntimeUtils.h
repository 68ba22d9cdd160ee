// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "WeftaTypes.h"

#include <cstdint>
#include <vector>

/**
 * Conversions between the link's message model and the engine's types. The editor uses their
 * results unchanged, so these functions alone map between the two sides.
 *
 * The link's space is the engine's: X forward, Y right, Z up, left-handed, centimetres. Vectors
 * pass unchanged and triangle winding is kept: (B - A) x (C - A) of a triangle points along its
 * vertex normals (outwards).
 *
 * A Transform carries translation in Part1, scale in Part2 and the rotation quaternion
 * (X, Y, Z, W) in Part3; identity is {(0,0,0), (1,1,1), (0,0,0,1)}. A joint's pose is local to its
 * parent joint. ToFTransfrom3f and ToTransfrom are exact inverses for unit quaternions;
 * ToFTransfrom3f normalises any other quaternion and reads a zero one as no rotation.
 *
 * A UV (channel) transform uses the same layout in UV space: translation X/Y in Part1, scale X/Y
 * in Part2, rotation about Z in Part3. Through ToFTransfrom3f the material code reads its yaw (the
 * Euler Z in degrees), scale X/Y and translation X/Y, and fur sampling maps (U, V, 1) with it:
 * scaled, then rotated about Z, then moved.
 */
class ZEVWEFTARUNTIME_API ZEVRuntimeUtils
{
public:
	// Inline: per-vertex loops over whole meshes call these.
	static FVector3f ToFVector3f(const ZevWeftaCore::Vec3& Vector) { return FVector3f(Vector.X, Vector.Y, Vector.Z); }
	static FVector2f ToFVector2f(const ZevWeftaCore::Vec2& Vector) { return FVector2f(Vector.X, Vector.Y); }
	static FVector4f ToFVector4f(const ZevWeftaCore::Vec4& Vector);

	static ZevWeftaCore::Vec3 ToVec3(const FVector3f& Vector);
	static ZevWeftaCore::Vec2 ToVec2(const FVector2f& Vector);
	static ZevWeftaCore::Transform ToTransfrom(const FTransform3f& Transform);

	static FTransform3f ToFTransfrom3f(const ZevWeftaCore::Transform& Transform);

	/**
	 * The tiling of a Substance material from its UV transform, for the material's "Tiling"
	 * parameters: the repeat count in U and V as the scale's X and Y, the offset in U and V as the
	 * translation's X and Y, the rotation about Z as the rotation (its Euler Z in degrees). It is
	 * the UV transform read as ToFTransfrom3f reads it.
	 */
	static FTransform3f ToSubstanceUV(const ZevWeftaCore::Transform& UVTransform);

	/** Texture coordinates and indices of engine mesh data, for the vector form of ComputeTangentSpace. */
	static std::vector<ZevWeftaCore::Vec2> ToArrVec2(const TArray<FVector2f>& UVs);
	static std::vector<int32_t> ToArrInt(const TArray<uint32>& Indices);

	/**
	 * Tangent frame per position of a surface, from its positions, normals, UVs and the triangles
	 * of all its groups (indices into the surface's own positions). OutTangentX and OutTangentY
	 * receive one unit vector per position: the tangent (along increasing U) and the bitangent.
	 *
	 * Each triangle's unit UV tangent is added to its three corners, weighted by the triangle's
	 * area, and so is its UV handedness. Per position the tangent is then made perpendicular to
	 * the normal (Gram-Schmidt) and the bitangent is normal x tangent, negated where the
	 * area-weighted handedness says the UV mapping is mirrored. A position whose triangles give no
	 * tangent (no UVs, degenerate UVs, no triangle) gets a unit tangent perpendicular to its
	 * normal. A missing normal is the area-weighted normal of its triangles (or +Z without any). Triangles with an index outside the positions are skipped,
	 * as are trailing indices that do not make a triangle; a short UV or normal array is read
	 * only as far as it goes. Large surfaces are summed on several threads (ParallelFor); the
	 * frames are the same whatever their number.
	 */
	static void ComputeTangentSpace(
		const ZevWeftaCore::Surface& Surface, TArray<FVector3f>& OutTangentX, TArray<FVector3f>& OutTangentY);

	/**
	 * The same frame for one vertex list and one index list (animation frames): OutTangentY
	 * receives the bitangent and OutTangentX the tangent of each position.
	 */
	static void ComputeTangentSpace(const std::vector<ZevWeftaCore::Vec3>& Positions,
		const std::vector<ZevWeftaCore::Vec2>& UVs, const std::vector<ZevWeftaCore::Vec3>& Normals,
		const std::vector<int32_t>& Indices, TArray<FVector3f>& OutTangentY, TArray<FVector3f>& OutTangentX);
};
