#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"

// The vertex-colour channel that masks where a section's tangents are recomputed.
enum class ESkinVertexColorChannel : uint8
{
	Red,
	Green,
	Blue,
	Alpha,
	None = Alpha,
};

// How one vertex of a clothed section follows the simulated cloth mesh: barycentric coordinates
// and distance of its position, normal and tangent on a triangle of the simulation mesh.
struct FMeshToMeshVertData
{
	FVector4f PositionBaryCoordsAndDist = FVector4f(0.0f, 0.0f, 0.0f, 0.0f);
	FVector4f NormalBaryCoordsAndDist = FVector4f(0.0f, 0.0f, 0.0f, 0.0f);
	FVector4f TangentBaryCoordsAndDist = FVector4f(0.0f, 0.0f, 0.0f, 0.0f);
	uint16 SourceMeshVertIndices[4] = {};
	float Weight = 0.0f;
	uint32 Padding = 0;
};

// The clothing asset (and its LOD) that drives a section; an invalid guid when none does.
struct FClothingSectionData
{
	FGuid AssetGuid;
	int32 AssetLodIndex = INDEX_NONE;

	bool IsValid() const { return AssetGuid.IsValid() && AssetLodIndex != INDEX_NONE; }
};
