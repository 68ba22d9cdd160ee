/*
 * Converts one skeletal LOD model into a mesh description with static mesh attributes. It first
 * creates one polygon group for each material index up to the largest one a section uses, named
 * from the mesh's material slots. It then creates one vertex and one vertex instance per soft
 * vertex in section order, and finally one triangle per index triple, using each index directly as
 * the vertex instance id. The caller must pass the owning mesh, this model's LOD index and an
 * empty description.
 */
#include "Engine/SkeletalMesh.h"
#include "MeshDescription.h"
#include "Rendering/SkeletalMeshLODModel.h"
#include "Rendering/SkeletalMeshModel.h"
#include "StaticMeshAttributes.h"

void FSkeletalMeshLODModel::GetMeshDescription(
	const USkeletalMesh* InSkeletalMesh, const int32 InLODIndex, FMeshDescription& OutMeshDescription) const
{
	checkf(InSkeletalMesh, TEXT("GetMeshDescription needs the mesh the LOD model belongs to"));
	// The index must name this exact model in the mesh's imported LOD list, not merely any valid
	// LOD.
	checkf(InLODIndex >= 0 && InLODIndex < InSkeletalMesh->GetImportedModel()->LODModels.Num() &&
			&InSkeletalMesh->GetImportedModel()->LODModels[InLODIndex] == this,
		TEXT("GetMeshDescription: LOD %d is not this model of %s"), InLODIndex, *InSkeletalMesh->GetName());
	// Must be empty, because the code below assumes the new vertex, instance and group ids start
	// at zero.
	checkf(OutMeshDescription.IsEmpty(), TEXT("GetMeshDescription into a description that has elements"));

	FStaticMeshAttributes Attributes(OutMeshDescription);
	Attributes.Register();
	const TVertexAttributesRef<FVector3f> Positions = Attributes.GetVertexPositions();
	const TVertexInstanceAttributesRef<FVector3f> Normals = Attributes.GetVertexInstanceNormals();
	const TVertexInstanceAttributesRef<FVector3f> Tangents = Attributes.GetVertexInstanceTangents();
	const TVertexInstanceAttributesRef<float> BinormalSigns = Attributes.GetVertexInstanceBinormalSigns();
	const TVertexInstanceAttributesRef<FVector2f> UVs = Attributes.GetVertexInstanceUVs();
	const TVertexInstanceAttributesRef<FVector4f> Colors = Attributes.GetVertexInstanceColors();
	// At least one UV channel is set up even when the model has none, and never more than
	// MAX_TEXCOORDS. For example, NumTexCoords 0 gives one channel, which reads UVs[0] of each
	// vertex.
	const int32 NumUVs = FMath::Clamp(static_cast<int32>(NumTexCoords), 1, MAX_TEXCOORDS);
	UVs.SetNumChannels(NumUVs);

	// Starts below zero, so a model with no sections creates no polygon groups.
	int32 MaxMaterialIndex = INDEX_NONE;
	for (const FSkelMeshSection& Section : Sections)
	{
		MaxMaterialIndex = FMath::Max(MaxMaterialIndex, static_cast<int32>(Section.MaterialIndex));
	}
	const TPolygonGroupAttributesRef<FName> SlotNames = Attributes.GetPolygonGroupMaterialSlotNames();
	const TArray<FSkeletalMaterial>& Slots = InSkeletalMesh->GetMaterials();
	// A group is created for every index from 0 to the largest, including indices no section uses,
	// so group id equals material index. Indices past the mesh's material list get no slot name
	// here.
	for (int32 MaterialIndex = 0; MaterialIndex <= MaxMaterialIndex; ++MaterialIndex)
	{
		const FPolygonGroupID Group = OutMeshDescription.CreatePolygonGroup();
		if (Slots.IsValidIndex(MaterialIndex))
		{
			SlotNames[Group] = Slots[MaterialIndex].ImportedMaterialSlotName;
		}
	}

	// Vertices are numbered as the index buffer numbers them: section by section.
	const bool bColors = InSkeletalMesh->GetHasVertexColors();
	for (const FSkelMeshSection& Section : Sections)
	{
		// Each section must start where the previous one ended. For example, a first section of
		// 100 vertices forces the second to have BaseVertexIndex 100, which keeps vertex ids equal
		// to index buffer values.
		checkf(static_cast<int32>(Section.BaseVertexIndex) == OutMeshDescription.Vertices().Num(),
			TEXT("GetMeshDescription: the sections of %s do not follow each other"), *InSkeletalMesh->GetName());
		for (const FSoftSkinVertex& Soft : Section.SoftVertices)
		{
			const FVertexID Vertex = OutMeshDescription.CreateVertex();
			Positions[Vertex] = Soft.Position;
			const FVertexInstanceID Instance = OutMeshDescription.CreateVertexInstance(Vertex);
			Normals[Instance] = FVector3f(Soft.TangentZ.X, Soft.TangentZ.Y, Soft.TangentZ.Z);
			Tangents[Instance] = Soft.TangentX;
			// The binormal sign follows the sign of TangentZ.W, and a W of zero counts as
			// positive.
			BinormalSigns[Instance] = Soft.TangentZ.W < 0.0f ? -1.0f : 1.0f;
			for (int32 Channel = 0; Channel < NumUVs; ++Channel)
			{
				UVs.Set(Instance, Channel, Soft.UVs[Channel]);
			}
			// Colors are written only when the mesh reports vertex colours; otherwise the
			// attribute keeps its default.
			if (bColors)
			{
				Colors[Instance] = FVector4f(FLinearColor(Soft.Color));
			}
		}
	}

	for (const FSkelMeshSection& Section : Sections)
	{
		// Relies on the group ids created above being equal to the material indices.
		const FPolygonGroupID Group(Section.MaterialIndex);
		// Each section reads NumTriangles index triples from the shared index buffer, starting at
		// its BaseIndex.
		for (uint32 Triangle = 0; Triangle < Section.NumTriangles; ++Triangle)
		{
			FVertexInstanceID Corners[3];
			for (uint32 Corner = 0; Corner < 3; ++Corner)
			{
				// One instance per vertex, so the index is the instance too.
				Corners[Corner] = FVertexInstanceID(IndexBuffer[Section.BaseIndex + Triangle * 3 + Corner]);
			}
			// A triangle with a repeated corner has no place in a description; the engine drops it too.
			OutMeshDescription.CreateTriangle(Group, Corners);
		}
	}
}
