// Copyright ZEV. All Rights Reserved.

#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "ProceduralMeshComponent.h"
#include "ProceduralMeshConversion.h"
#include "StaticMeshAttributes.h"
#include "Rendering/SkeletalMeshLODRenderData.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"

namespace
{
// The materials in order of first appearance; a null material counts once like any other.
TArray<UMaterialInterface*> DistinctMaterials(const UPrimitiveComponent& Component, int32 Count)
{
	TArray<UMaterialInterface*> Materials;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Materials.AddUnique(Component.GetMaterial(Index));
	}
	return Materials;
}
}

// For each component that has LOD LODIndex, adds one procedural section per render section, built
// from that component's current skinned positions, and then assigns material slots. New sections
// go after the sections Target already holds.
void ZEVEditorUtils::MergeSkeletalMeshesToProceduralMesh(
	TArray<USkeletalMeshComponent*> Components, int32 LODIndex, UProceduralMeshComponent* Target)
{
	// This counter runs across all components, so a second component's materials take the slots
	// after the first component's materials.
	int32 MaterialSlot = 0;
	for (USkeletalMeshComponent* Component : Components)
	{
		// The preview shows a component without a mesh when its skeleton has no preview mesh.
		const USkeletalMesh* Mesh = Component ? Component->GetSkeletalMeshAsset() : nullptr;
		const FSkeletalMeshRenderData* RenderData = Mesh ? Mesh->GetResourceForRendering() : nullptr;
		// The skin weights come from the component rather than the mesh. A missing buffer skips
		// the component in the same way a missing LOD does.
		FSkinWeightVertexBuffer* SkinWeightBuffer = Component ? Component->GetSkinWeightBuffer(LODIndex) : nullptr;
		if (RenderData == nullptr || !RenderData->LODRenderData.IsValidIndex(LODIndex) || SkinWeightBuffer == nullptr)
		{
			UE_LOG(LogTemp, Warning, TEXT("A skeletal mesh component without LOD %d to draw is left out of the merge."),
				LODIndex);
			continue;
		}
		const FSkeletalMeshLODRenderData& LOD = RenderData->LODRenderData[LODIndex];
		FSkinWeightVertexBuffer& SkinWeights = *SkinWeightBuffer;
		const FStaticMeshVertexBuffer& VertexBuffer = LOD.StaticVertexBuffers.StaticMeshVertexBuffer;
		TArray<uint32> IndexBuffer;
		// The whole LOD index buffer is copied once into 32-bit values, whether it is stored as
		// 16-bit or 32-bit, and every section reads from this copy.
		LOD.MultiSizeIndexContainer.GetIndexBuffer(IndexBuffer);

		for (const FSkelMeshRenderSection& Section : LOD.RenderSections)
		{
			TArray<FVector> Vertices;
			TArray<FVector> Normals;
			// There are four channels to feed CreateMeshSection's UV0 to UV3. Channels the mesh
			// lacks stay empty arrays.
			TArray<FVector2D> UVs[4];
			TArray<FColor> Colors;
			TArray<FProcMeshTangent> Tangents;
			// A section's vertices form one contiguous range of the LOD. For example, base 100
			// with 50 vertices reads vertices 100 to 149.
			for (uint32 Vertex = Section.BaseVertexIndex; Vertex < Section.BaseVertexIndex + Section.NumVertices;
				 ++Vertex)
			{
				// GetSkinnedVertexPosition uses the component's present bone transforms, so the
				// merged mesh keeps whatever pose the component shows at this moment.
				Vertices.Add(FVector(USkeletalMeshComponent::GetSkinnedVertexPosition(
					Component, static_cast<int32>(Vertex), LOD, SkinWeights)));
				// TangentZ holds the normal. Its W, the binormal sign, is not carried over.
				const FVector4f Normal = VertexBuffer.VertexTangentZ(Vertex);
				Normals.Add(FVector(Normal.X, Normal.Y, Normal.Z));
				const FVector4f Tangent = VertexBuffer.VertexTangentX(Vertex);
				// The flip-Y flag is false for every tangent written here.
				Tangents.Add(FProcMeshTangent(FVector(Tangent.X, Tangent.Y, Tangent.Z), false));
				// The loop is capped at four channels. A mesh with two channels fills UVs[0] and
				// UVs[1] only.
				for (uint32 Channel = 0; Channel < FMath::Min(VertexBuffer.GetNumTexCoords(), 4u); ++Channel)
				{
					UVs[Channel].Add(FVector2D(VertexBuffer.GetVertexUV(Vertex, Channel)));
				}
				// Every vertex gets opaque black as its colour.
				Colors.Add(FColor(0, 0, 0, 255));
			}
			TArray<int32> Triangles;
			for (uint32 Corner = 0; Corner < Section.NumTriangles * 3; ++Corner)
			{
				// Index buffer entries count from the start of the LOD, so they are rebased to the
				// section's own vertex array. For example, index 105 in a section based at 100
				// becomes 5.
				Triangles.Add(static_cast<int32>(IndexBuffer[Section.BaseIndex + Corner] - Section.BaseVertexIndex));
			}
			// The last argument asks for collision on the new section.
			Target->CreateMeshSection(Target->GetNumSections(), Vertices, Triangles, Normals, UVs[0], UVs[1], UVs[2],
				UVs[3], Colors, Tangents, true);
		}

		// This reads the component's materials at indices 0 to section count minus one and removes
		// repeats. With three sections whose materials are A, A, B, the component takes two slots.
		for (UMaterialInterface* Material : DistinctMaterials(*Component, LOD.RenderSections.Num()))
		{
			Target->SetMaterial(MaterialSlot, Material);
			++MaterialSlot;
		}
	}
}

// Returns a transient static mesh with one LOD built from Source, or null when Source yields no
// polygons.
UStaticMesh* ZEVEditorUtils::ConvertProceduralMeshToStaticMesh(UProceduralMeshComponent* Source)
{
	UStaticMesh* StaticMesh = NewObject<UStaticMesh>(GetTransientPackage());
	// The conversion gives one polygon group per procedural section, and the slot names used below
	// come from these groups.
	FMeshDescription MeshDescription = BuildMeshDescription(Source);
	// When every section is empty there is nothing to build, so the caller gets null.
	if (MeshDescription.Polygons().Num() == 0)
	{
		return nullptr;
	}
	StaticMesh->SetLightingGuid();

	// One slot per distinct section material. The build finds a section's slot through the
	// imported slot name, so each slot takes the name the description gave the polygon group of
	// the material's first section (one group per section, in section order).
	const TPolygonGroupAttributesConstRef<FName> GroupSlotNames =
		FStaticMeshConstAttributes(MeshDescription).GetPolygonGroupMaterialSlotNames();
	TArray<UMaterialInterface*> SlotMaterials;
	// For section materials A, B, A this adds two slots: A, named after group 0, and B, named
	// after group 1.
	for (int32 SectionIndex = 0; SectionIndex < Source->GetNumSections(); ++SectionIndex)
	{
		UMaterialInterface* Material = Source->GetMaterial(SectionIndex);
		// The comparison is by pointer, so a null material takes a slot of its own.
		if (!SlotMaterials.Contains(Material))
		{
			SlotMaterials.Add(Material);
			StaticMesh->GetStaticMaterials().Add(
				FStaticMaterial(Material, NAME_None, GroupSlotNames[FPolygonGroupID(SectionIndex)]));
		}
	}

	// The description carries the procedural mesh's own normals and tangents.
	FStaticMeshSourceModel& SourceModel = StaticMesh->AddSourceModel();
	SourceModel.BuildSettings.bRecomputeNormals = false;
	SourceModel.BuildSettings.bRecomputeTangents = false;
	// The description is moved into LOD 0, so MeshDescription must not be read after this line.
	StaticMesh->CreateMeshDescription(0, MoveTemp(MeshDescription));
	// The commit has to come before Build, because the build reads the committed description.
	StaticMesh->CommitMeshDescription(0);
	// The argument makes the build run silently.
	StaticMesh->Build(true);
	return StaticMesh;
}
