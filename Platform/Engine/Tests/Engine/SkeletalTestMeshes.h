#pragma once

#include "CoreMinimal.h"
#include "Engine/SkeletalMesh.h"

#include <initializer_list>

// Small skeletal meshes the skeletal tests share, built as the editor builds an imported mesh.
namespace SkeletalTestMeshes
{
struct FBone
{
	const TCHAR* Name;
	int32 Parent;
	FVector Offset;
};

// Hips (root, 90 up) and Spine (12 above Hips).
std::initializer_list<FBone> HipsAndSpine();

// A mesh in the transient package with the bones added through a modifier and nothing else.
USkeletalMesh* MakeMeshWithBones(std::initializer_list<FBone> Bones);

// A mesh with Hips and Spine and one LOD: one section of a unit quad in the XY plane at height
// 100 (four vertices, two triangles), vertex 0 fully on Hips, the others half on each bone, a
// bone map of both bones, one LOD setting and one material slot without material. Not built.
USkeletalMesh* MakeQuadMesh();
} // namespace SkeletalTestMeshes
