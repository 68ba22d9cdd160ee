#pragma once

#include "CoreMinimal.h"
#include "BoneIndices.h"
#include "GPUSkinPublicDefs.h"

#ifndef MAX_TEXCOORDS
// Texture coordinate channels a mesh vertex carries.
#define MAX_TEXCOORDS 4
#endif

// One vertex of a skeletal mesh section as the editor builds it: position,
// tangent frame (TangentZ is the normal; its W the bitangent's sign), texture
// coordinates, colour and up to MAX_TOTAL_INFLUENCES bone influences whose
// 16-bit weights sum to 65535. Every field starts at zero.
// The LOD model and its sections come with the code that builds skeletal meshes.
struct FSoftSkinVertex
{
	FVector3f Position = FVector3f::ZeroVector;
	FVector3f TangentX = FVector3f::ZeroVector;
	FVector3f TangentY = FVector3f::ZeroVector;
	FVector4f TangentZ = FVector4f(0.0f, 0.0f, 0.0f, 0.0f);
	FVector2f UVs[MAX_TEXCOORDS] = {};
	FColor Color = FColor(0, 0, 0, 0);
	FBoneIndexType InfluenceBones[MAX_TOTAL_INFLUENCES] = {};
	uint16 InfluenceWeights[MAX_TOTAL_INFLUENCES] = {};
};
