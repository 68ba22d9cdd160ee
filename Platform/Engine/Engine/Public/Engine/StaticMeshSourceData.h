#pragma once

#include "CoreMinimal.h"
#include "Templates/UniquePtr.h"
#include "StaticMeshSourceData.generated.h"

class FMeshDescription;

// How a static mesh LOD's render data is built from its mesh description.
USTRUCT()
struct FMeshBuildSettings
{
	GENERATED_BODY()

	// Recomputing normals or tangents is not part of this build: the build keeps the description's
	// own and refuses to run while either is switched on.
	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	bool bRecomputeNormals = true;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	bool bRecomputeTangents = true;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	bool bUseMikkTSpace = true;

	// Drops triangles with two corners at the same position.
	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	bool bRemoveDegenerates = true;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	bool bUseHighPrecisionTangentBasis = false;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	bool bUseFullPrecisionUVs = false;

	// Gives the render data a light-map UV channel DstLightmapIndex, made from channel
	// SrcLightmapIndex.
	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	bool bGenerateLightmapUVs = true;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	int32 MinLightmapResolution = 64;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	int32 SrcLightmapIndex = 0;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	int32 DstLightmapIndex = 1;
};

// The source of one LOD of a static mesh: its build settings and the mesh description it is built
// from. UStaticMesh owns the description.
struct FStaticMeshSourceModel
{
	ENGINE_API FStaticMeshSourceModel();
	ENGINE_API FStaticMeshSourceModel(FStaticMeshSourceModel&&);
	ENGINE_API FStaticMeshSourceModel& operator=(FStaticMeshSourceModel&&);
	ENGINE_API ~FStaticMeshSourceModel();

	FMeshBuildSettings BuildSettings;

private:
	friend class UStaticMesh;

	// The description being edited, and the one last committed, which the build reads.
	TUniquePtr<FMeshDescription> MeshDescription;
	TUniquePtr<FMeshDescription> CommittedMeshDescription;
};
