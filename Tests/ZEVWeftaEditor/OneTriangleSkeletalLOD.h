// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/SkeletalMesh.h"
#include "Rendering/SkeletalMeshModel.h"

/**
 * Appends to Mesh a LOD model of one triangle per section, every vertex fully bound to Bone.
 * Section i uses material slot i, lies at height Z + i and starts X along the X axis.
 */
inline void AddOneTriangleSkeletalLOD(USkeletalMesh& Mesh, int32 NumSections, FBoneIndexType Bone, float Z, float X)
{
	FSkeletalMeshLODModel* LODModel = new FSkeletalMeshLODModel();
	Mesh.GetImportedModel()->LODModels.Add(LODModel);
	Mesh.AddLODInfo();
	LODModel->NumTexCoords = 1;
	for (int32 SectionIndex = 0; SectionIndex < NumSections; ++SectionIndex)
	{
		FSkelMeshSection& Section = LODModel->Sections.AddDefaulted_GetRef();
		Section.MaterialIndex = static_cast<uint16>(SectionIndex);
		Section.BaseIndex = static_cast<uint32>(3 * SectionIndex);
		Section.BaseVertexIndex = static_cast<uint32>(3 * SectionIndex);
		Section.NumTriangles = 1;
		Section.BoneMap = {Bone};
		for (int32 Corner = 0; Corner < 3; ++Corner)
		{
			FSoftSkinVertex& Vertex = Section.SoftVertices.AddDefaulted_GetRef();
			Vertex.Position = FVector3f(X + static_cast<float>(Corner), 0.0f, Z + static_cast<float>(SectionIndex));
			Vertex.TangentX = FVector3f(1, 0, 0);
			Vertex.TangentY = FVector3f(0, 1, 0);
			Vertex.TangentZ = FVector4f(0, 0, 1, 1);
			Vertex.UVs[0] = FVector2f(0.5f * static_cast<float>(Corner), 0.25f);
			Vertex.InfluenceWeights[0] = 65535;
		}
		Section.NumVertices = 3;
		Section.CalcMaxBoneInfluences();
		LODModel->IndexBuffer.Append(
			{Section.BaseVertexIndex, Section.BaseVertexIndex + 2, Section.BaseVertexIndex + 1});
	}
	LODModel->NumVertices = static_cast<uint32>(3 * NumSections);
	LODModel->ActiveBoneIndices = {Bone};
	USkeletalMesh::CalculateRequiredBones(*LODModel, Mesh.GetRefSkeleton(), nullptr);
}
