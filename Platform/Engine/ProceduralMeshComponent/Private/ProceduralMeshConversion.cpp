// Copyright ZEV. All Rights Reserved.

#include "ProceduralMeshConversion.h"

#include "Materials/MaterialInterface.h"
#include "ProceduralMeshComponent.h"
#include "StaticMeshAttributes.h"

FMeshDescription BuildMeshDescription(UProceduralMeshComponent* ProcMeshComp)
{
	// The static mesh attributes are registered on the new description before any attribute
	// reference below is taken.
	FMeshDescription MeshDescription;
	FStaticMeshAttributes Attributes(MeshDescription);
	Attributes.Register();
	checkf(ProcMeshComp, TEXT("BuildMeshDescription without a component"));

	// Every instance gets the same UV channel count, the largest over all sections and at least 1.
	// Sections with 1 and 3 channels give 3 channels, and the first section writes zero into its
	// extra channels from its default UVs.
	int32 NumUVChannels = 1;
	for (int32 SectionIndex = 0; SectionIndex < ProcMeshComp->GetNumSections(); ++SectionIndex)
	{
		NumUVChannels = FMath::Max(NumUVChannels, ProcMeshComp->GetProcMeshSection(SectionIndex)->NumUVChannels);
	}
	const TVertexAttributesRef<FVector3f> Positions = Attributes.GetVertexPositions();
	const TVertexInstanceAttributesRef<FVector3f> Normals = Attributes.GetVertexInstanceNormals();
	const TVertexInstanceAttributesRef<FVector3f> Tangents = Attributes.GetVertexInstanceTangents();
	const TVertexInstanceAttributesRef<float> BinormalSigns = Attributes.GetVertexInstanceBinormalSigns();
	const TVertexInstanceAttributesRef<FVector4f> Colors = Attributes.GetVertexInstanceColors();
	const TVertexInstanceAttributesRef<FVector2f> UVs = Attributes.GetVertexInstanceUVs();
	UVs.SetNumChannels(NumUVChannels);
	const TPolygonGroupAttributesRef<FName> SlotNames = Attributes.GetPolygonGroupMaterialSlotNames();

	for (int32 SectionIndex = 0; SectionIndex < ProcMeshComp->GetNumSections(); ++SectionIndex)
	{
		const FProcMeshSection& Section = *ProcMeshComp->GetProcMeshSection(SectionIndex);
		// Groups are made in section order, so group i belongs to section i and to material slot
		// i.
		const FPolygonGroupID Group = MeshDescription.CreatePolygonGroup();
		const UMaterialInterface* Material = ProcMeshComp->GetMaterial(SectionIndex);
		SlotNames.Set(Group, Material ? Material->GetFName() : FName(TEXT("NoMaterial")));

		// Maps the section's vertex index to its instance id, so that the section's index buffer
		// can be translated below.
		TArray<FVertexInstanceID> Instances;
		for (const FProcMeshVertex& Vertex : Section.ProcVertexBuffer)
		{
			// Each section vertex becomes a new vertex with exactly one instance. Vertices are
			// never shared, so positions repeat where sections meet.
			const FVertexID VertexID = MeshDescription.CreateVertex();
			Positions.Set(VertexID, FVector3f(Vertex.Position));
			const FVertexInstanceID Instance = MeshDescription.CreateVertexInstance(VertexID);
			Normals.Set(Instance, FVector3f(Vertex.Normal));
			Tangents.Set(Instance, FVector3f(Vertex.Tangent.TangentX));
			// The flip flag becomes a binormal sign of -1; otherwise the sign is +1.
			BinormalSigns.Set(Instance, Vertex.Tangent.bFlipTangentY ? -1.0f : 1.0f);
			// The byte colour is converted to a linear colour before it is stored as a
			// four-component vector.
			Colors.Set(Instance, FVector4f(FLinearColor(Vertex.Color)));
			const FVector2D Channels[4] = {Vertex.UV0, Vertex.UV1, Vertex.UV2, Vertex.UV3};
			for (int32 Channel = 0; Channel < NumUVChannels; ++Channel)
			{
				UVs.Set(Instance, Channel, FVector2f(Channels[Channel]));
			}
			Instances.Add(Instance);
		}
		// Walks the indices three at a time and skips any incomplete trailing triangle; 7 indices
		// make two triangles.
		for (int32 Corner = 0; Corner + 2 < Section.ProcIndexBuffer.Num(); Corner += 3)
		{
			const FVertexInstanceID Triangle[3] = {Instances[Section.ProcIndexBuffer[Corner]],
				Instances[Section.ProcIndexBuffer[Corner + 1]], Instances[Section.ProcIndexBuffer[Corner + 2]]};
			MeshDescription.CreatePolygon(Group, Triangle);
		}
	}
	return MeshDescription;
}
