// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/SkeletalMesh.h"
#include "Rendering/SkeletalMeshLODModel.h"
#include "WeftaMeshTypes.h"
#include "ZEVSkeletalMeshData.h"

#include "MaterialTestUtils.h"

#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
/** A joint list: the first joint is the root, each further one the child of the joint before it. */
std::vector<ZevWeftaCore::Joint> MakeJointChain(int32 Count);

/** A joint named Name under Parent, posed at the identity. */
ZevWeftaCore::Joint MakeJoint(const std::string& Name, int32 Parent);

/**
 * A surface of Count positions on a grid four wide in the XY plane (position i at (i % 4, i / 4, 0)),
 * each with a normal up and its own UV, and one group of material MaterialId with Indices.
 */
ZevWeftaCore::Surface MakeSurface(int32 Count, std::vector<int32_t> Indices, int32 MaterialId = 0);

/** Builds skeletal meshes of received meshes, with the template materials in memory. */
class FSkeletalMeshTest : public FMaterialTest
{
protected:
	/** Builds Mesh as the skeletal mesh Name into Data; the result of the builder. */
	bool Build(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name = TEXT("Avatar"));

	/** The LOD model of the built mesh (which must exist). */
	const FSkeletalMeshLODModel& GetLODModel() const;

	/** The warning and error lines the builder logged. */
	TArray<FString> GetProblemLines() const;

	FZEVSkeletalMeshData Data;
};
} // namespace ZEVWeftaEditorTests
