// Copyright ZEV. All Rights Reserved.

// Fur on the preview's static mesh: each fur material's triangles become one fabric, each fabric
// one transient groom; fabrics over the fur vertex limit are left out and listed to the user.

#include "Utils/ZEVWeftaEditorFurGroom.h"

#include "Engine/StaticMesh.h"
#include "GroomAsset.h"
#include "Misc/MessageDialog.h"
#include "StaticMeshResources.h"
#include "UObject/Package.h"

namespace UE::ZEVWeftaEditor::Fur
{
const TCHAR* const FurLimitDialogTitle = TEXT("Error: fur generation failed for some fabrics");

namespace
{
// Adjacent literals make one string; FormatFurLimitMessage appends one block per skipped fabric
// after it.
const TCHAR* const FurLimitMessageHeader =
	TEXT("Total Groom Component values to create fur for the following fabrics have exceeded the limit. The ") TEXT(
		"corresponding fabrics have not been properly reconstructed as fur objects in Wefta Editor. Please modify ")
		TEXT("Segment and/or Density values in ZEV or Drapewell before using Update:\n");

// Returns the first section drawn with the material, or null when the material has no triangles in
// Lod.
const FStaticMeshSection* FindMaterialSection(const FStaticMeshLODResources& Lod, int32 MaterialIndex)
{
	// A slot without triangles has no section, so a section's position is not its material index.
	for (const FStaticMeshSection& Section : Lod.Sections)
	{
		if (Section.MaterialIndex == MaterialIndex)
		{
			return &Section;
		}
	}
	return nullptr;
}

bool SectionFitsBuffers(const FStaticMeshLODResources& Lod, const FStaticMeshSection& Section)
{
	const FStaticMeshVertexBuffer& Vertices = Lod.VertexBuffers.StaticMeshVertexBuffer;
	const uint32 NumVertices = Lod.VertexBuffers.PositionVertexBuffer.GetNumVertices();
	// One past the section's last index, computed in 64 bits so FirstIndex plus three per triangle
	// cannot wrap.
	const uint64 LastIndex = (uint64)Section.FirstIndex + 3 * (uint64)Section.NumTriangles;
	// These checks let GatherStaticMeshFabric read positions, tangents, UV channel 0 and indices
	// without further bounds checks.
	return Vertices.GetNumVertices() == NumVertices && Vertices.GetNumTexCoords() > 0 &&
		Section.MinVertexIndex <= Section.MaxVertexIndex && Section.MaxVertexIndex < NumVertices &&
		LastIndex <= (uint64)Lod.IndexBuffer.GetNumIndices();
}

FString FormatFurLimitMessage(const FSkippedFabrics& Skipped)
{
	FString Message = FurLimitMessageHeader;
	for (const TPair<FString, int64>& Fabric : Skipped)
	{
		// A fabric at one and a half times the limit reads 150.00%.
		const float Percent = (float)Fabric.Value / (float)FurVertexLimit * 100.0f;
		Message += TEXT("\n");
		Message += FString::Printf(
			TEXT("%s\n%.2f%% (%lld/%lld)\n"), *Fabric.Key, Percent, Fabric.Value, (long long)FurVertexLimit);
	}
	return Message;
}
} // namespace

// When FurMaterialNames has no entry at NamePosition, the material index written as a number names
// the fabric.
void AddSkippedFabric(FSkippedFabrics& Skipped, const TArray<FString>& FurMaterialNames, int32 NamePosition,
	int32 MaterialIndex, int64 StrandVertexCount)
{
	if (!FurMaterialNames.IsValidIndex(NamePosition))
	{
		UE_LOG(LogTemp, Warning, TEXT("Fur of material %d is over the vertex limit and has no fabric name."),
			MaterialIndex);
	}
	const FString Name =
		FurMaterialNames.IsValidIndex(NamePosition) ? FurMaterialNames[NamePosition] : FString::FromInt(MaterialIndex);
	Skipped.Add(Name, StrandVertexCount);
}

void ShowFurLimitDialog(const FSkippedFabrics& Skipped)
{
	if (Skipped.Num() > 0)
	{
		FMessageDialog::Open(
			EAppMsgType::Ok, FText::FromString(FormatFurLimitMessage(Skipped)), FText::FromString(FurLimitDialogTitle));
	}
}

// The name depends on the material index alone, so each material's groom gets one fixed name in
// the transient package.
FName GroomName(int32 MaterialIndex)
{
	return FName(*FString::Printf(TEXT("Temp_GroomAsset_%d"), MaterialIndex));
}

FZEVFurFabric GatherStaticMeshFabric(const UStaticMesh& StaticMesh, int32 MaterialIndex)
{
	FZEVFurFabric Fabric;
	const FStaticMeshRenderData* RenderData = StaticMesh.GetRenderData();
	if (!RenderData)
	{
		UE_LOG(LogTemp, Warning, TEXT("No fur on material %d of %s: the mesh has not been built."), MaterialIndex,
			*StaticMesh.GetName());
		return Fabric;
	}
	// A mesh without LODs, or a material without a section, yields an empty fabric without a
	// warning.
	if (RenderData->LODResources.Num() == 0)
	{
		return Fabric;
	}
	// Only LOD 0 is read.
	const FStaticMeshLODResources& Lod = RenderData->LODResources[0];
	const FStaticMeshSection* Section = FindMaterialSection(Lod, MaterialIndex);
	if (!Section)
	{
		return Fabric;
	}
	if (!SectionFitsBuffers(Lod, *Section))
	{
		UE_LOG(LogTemp, Warning, TEXT("No fur on material %d of %s: its section reaches past the mesh's buffers."),
			MaterialIndex, *StaticMesh.GetName());
		return Fabric;
	}

	// The section's vertices are taken as the whole range from MinVertexIndex to MaxVertexIndex,
	// and indices are rebased onto it: with a minimum of 100, index 103 becomes 3.
	const uint32 First = Section->MinVertexIndex;
	const uint32 Last = Section->MaxVertexIndex;
	const int32 NumIndices = 3 * (int32)Section->NumTriangles;
	Fabric.Indices.Reserve(NumIndices);
	for (int32 Corner = 0; Corner < NumIndices; ++Corner)
	{
		const uint32 Index = Lod.IndexBuffer.GetIndex(Section->FirstIndex + (uint32)Corner);
		// One stray corner discards the whole fabric rather than leaving a partial one.
		if (Index < First || Index > Last)
		{
			UE_LOG(LogTemp, Warning, TEXT("No fur on material %d of %s: a triangle uses a vertex of another section."),
				MaterialIndex, *StaticMesh.GetName());
			return FZEVFurFabric();
		}
		Fabric.Indices.Add((int32)(Index - First));
	}

	const FPositionVertexBuffer& Positions = Lod.VertexBuffers.PositionVertexBuffer;
	const FStaticMeshVertexBuffer& Vertices = Lod.VertexBuffers.StaticMeshVertexBuffer;
	// Every vertex in the range is copied, including any that no triangle of the section uses.
	const int32 NumVertices = (int32)(Last - First + 1);
	Fabric.Positions.Reserve(NumVertices);
	Fabric.Normals.Reserve(NumVertices);
	Fabric.TangentsX.Reserve(NumVertices);
	Fabric.TangentsY.Reserve(NumVertices);
	Fabric.UVs.Reserve(NumVertices);
	for (uint32 Vertex = First; Vertex <= Last; ++Vertex)
	{
		Fabric.Positions.Add(Positions.VertexPosition(Vertex));
		Fabric.TangentsX.Add(FVector3f(Vertices.VertexTangentX(Vertex)));
		Fabric.TangentsY.Add(Vertices.VertexTangentY(Vertex));
		// TangentZ is the vertex normal.
		Fabric.Normals.Add(FVector3f(Vertices.VertexTangentZ(Vertex)));
		Fabric.UVs.Add(Vertices.GetVertexUV(Vertex, 0));
	}
	return Fabric;
}

TArray<UGroomAsset*> BuildStaticMeshFur(const UStaticMesh* StaticMesh,
	const TMap<int32, ZevWeftaCore::FurSettings>& FurSettingsByMaterial, const TArray<FString>& FurMaterialNames,
	const FImageMap& Images)
{
	TArray<UGroomAsset*> Grooms;
	if (!StaticMesh)
	{
		UE_LOG(LogTemp, Warning, TEXT("No fur built: there is no static mesh to grow it on."));
		return Grooms;
	}

	FSkippedFabrics Skipped;
	// Advanced for every entry, skipped or not, so each NamePosition is the entry's index in the
	// map's iteration order.
	int32 Position = 0;
	for (const TPair<int32, ZevWeftaCore::FurSettings>& Entry : FurSettingsByMaterial)
	{
		const int32 MaterialIndex = Entry.Key;
		const ZevWeftaCore::FurSettings& Settings = Entry.Value;
		const int32 NamePosition = Position++;

		const FZEVFurFabric Fabric = GatherStaticMeshFabric(*StaticMesh, MaterialIndex);
		const FZEVFurFabricMeasure Measure = MeasureFurFabric(Fabric, Settings);
		// An over-limit fabric gets no strands and no groom; it is only recorded for the dialog.
		if (Measure.IsOverVertexLimit())
		{
			AddSkippedFabric(Skipped, FurMaterialNames, NamePosition, MaterialIndex, Measure.StrandVertexCount);
			continue;
		}

		const TArray<FurStrandRecord> Records = PlaceFurStrands(Fabric, Measure, Settings, Images);
		// Grooms are transient and named by GroomName; a null result is left out without a message
		// here.
		if (UGroomAsset* Groom =
				ImportFurGroom(Records, Settings, GetTransientPackage(), GroomName(MaterialIndex), RF_Transient))
		{
			Grooms.Add(Groom);
		}
	}

	// Shown once, after every fabric has been tried, and only when some were skipped.
	ShowFurLimitDialog(Skipped);
	return Grooms;
}
} // namespace UE::ZEVWeftaEditor::Fur
