/*
 * Saves and loads a static mesh's source models and its lighting guid as named bulk blobs.
 * SaveBulkBlobs writes a model count, then for each model its settings through WriteSettings, a
 * one-byte flag and, when the flag is set, the committed description through WriteDescription.
 * LoadBulkBlobs reads the same sequence back through ReadSettings and ReadDescription into a
 * scratch array. That array replaces SourceModels only when every record was read and the bytes
 * were used up exactly, so damaged data leaves the mesh's current models in place. The guid blob
 * is read on its own and kept only when it is exactly one complete guid.
 */
#include "Engine/StaticMesh.h"
#include "MeshDescription.h"
#include "Rendering/StaticMeshVertexBuffer.h"
#include "Serialization/BulkByteArchive.h"
#include "StaticMeshAttributes.h"
#include "UObject/BulkBlobs.h"

// A static mesh saves two blobs: "SourceModels" (per source model its build settings and, when it
// has one, its committed description with the static mesh attributes: vertex positions, per
// vertex instance its vertex, normal, tangent, bitangent sign, colour and UVs, per polygon group
// its imported slot name, per polygon its group and corners) and "LightingGuid". The description
// being edited is not saved: a loaded mesh edits the committed one, as after a fresh commit.

namespace
{
// These names are the keys LoadBulkBlobs looks up, so renaming either one makes saved meshes load
// without that data.
const TCHAR* const SourceModelsBlob = TEXT("SourceModels");
const TCHAR* const LightingGuidBlob = TEXT("LightingGuid");

// Writes the seven flags as one byte each, then the three lightmap numbers. ReadSettings reads the
// same fields in the same order, so a change to either list must be made to both, or every later
// byte is misread.
void WriteSettings(FBulkByteWriter& Writer, const FMeshBuildSettings& Settings)
{
	for (const bool bFlag :
		{Settings.bRecomputeNormals, Settings.bRecomputeTangents, Settings.bUseMikkTSpace, Settings.bRemoveDegenerates,
			Settings.bUseHighPrecisionTangentBasis, Settings.bUseFullPrecisionUVs, Settings.bGenerateLightmapUVs})
	{
		Writer.Write<uint8>(bFlag ? 1 : 0);
	}
	Writer.Write(Settings.MinLightmapResolution);
	Writer.Write(Settings.SrcLightmapIndex);
	Writer.Write(Settings.DstLightmapIndex);
}

void ReadSettings(FBulkByteReader& Reader, FMeshBuildSettings& Settings)
{
	for (bool* Flag : {&Settings.bRecomputeNormals, &Settings.bRecomputeTangents, &Settings.bUseMikkTSpace,
			 &Settings.bRemoveDegenerates, &Settings.bUseHighPrecisionTangentBasis, &Settings.bUseFullPrecisionUVs,
			 &Settings.bGenerateLightmapUVs})
	{
		uint8 Value = 0;
		Reader.Read(Value);
		*Flag = Value != 0;
	}
	Reader.Read(Settings.MinLightmapResolution);
	Reader.Read(Settings.SrcLightmapIndex);
	Reader.Read(Settings.DstLightmapIndex);
}

// Writes four sections in order: vertex positions, vertex instances, polygon groups, polygons.
// Each section starts with its count, and instance and polygon records refer to earlier elements
// by raw id value, which ReadDescription checks against the counts it read.
void WriteDescription(FBulkByteWriter& Writer, const FMeshDescription& Description)
{
	FStaticMeshConstAttributes Attributes(Description);
	const TVertexAttributesConstRef<FVector3f> Positions = Attributes.GetVertexPositions();
	Writer.Write<int32>(Description.Vertices().Num());
	for (const FVertexID Vertex : Description.Vertices().GetElementIDs())
	{
		Writer.WriteComponents(Positions[Vertex], 3);
	}

	const TVertexInstanceAttributesConstRef<FVector3f> Normals = Attributes.GetVertexInstanceNormals();
	const TVertexInstanceAttributesConstRef<FVector3f> Tangents = Attributes.GetVertexInstanceTangents();
	const TVertexInstanceAttributesConstRef<float> Signs = Attributes.GetVertexInstanceBinormalSigns();
	const TVertexInstanceAttributesConstRef<FVector4f> Colors = Attributes.GetVertexInstanceColors();
	const TVertexInstanceAttributesConstRef<FVector2f> UVs = Attributes.GetVertexInstanceUVs();
	// The UV channel count comes before the instances because it fixes how many UV pairs each
	// instance record carries. For example, with 2 channels a record is a vertex id, 11 floats and
	// 4 UV floats.
	Writer.Write<int32>(UVs.GetNumChannels());
	Writer.Write<int32>(Description.VertexInstances().Num());
	for (const FVertexInstanceID Instance : Description.VertexInstances().GetElementIDs())
	{
		Writer.Write<int32>(Description.GetVertexInstanceVertex(Instance).GetValue());
		Writer.WriteComponents(Normals[Instance], 3);
		Writer.WriteComponents(Tangents[Instance], 3);
		Writer.Write(Signs[Instance]);
		Writer.WriteComponents(Colors[Instance], 4);
		for (int32 Channel = 0; Channel < UVs.GetNumChannels(); ++Channel)
		{
			Writer.WriteComponents(UVs.Get(Instance, Channel), 2);
		}
	}

	const TPolygonGroupAttributesConstRef<FName> SlotNames = Attributes.GetPolygonGroupMaterialSlotNames();
	Writer.Write<int32>(Description.PolygonGroups().Num());
	for (const FPolygonGroupID Group : Description.PolygonGroups().GetElementIDs())
	{
		Writer.WriteString(SlotNames[Group].ToString());
	}

	Writer.Write<int32>(Description.Polygons().Num());
	for (const FPolygonID Polygon : Description.Polygons().GetElementIDs())
	{
		Writer.Write<int32>(Description.GetPolygonPolygonGroup(Polygon).GetValue());
		const TArrayView<const FVertexInstanceID> Corners = Description.GetPolygonVertexInstances(Polygon);
		Writer.Write<int32>(Corners.Num());
		for (const FVertexInstanceID Corner : Corners)
		{
			Writer.Write<int32>(Corner.GetValue());
		}
	}
}

// False for a description that does not hold together: an element id out of range, a polygon the
// description refuses.
bool ReadDescription(FBulkByteReader& Reader, FMeshDescription& Description)
{
	// Registers the static mesh attributes first, so the attribute references taken below exist on
	// the empty description.
	FStaticMeshAttributes Attributes(Description);
	Attributes.Register();
	int32 NumVertices = 0;
	// The second argument to ReadCount is the fixed size of one record as WriteDescription writes
	// it: 12 bytes per position here.
	if (!Reader.ReadCount(NumVertices, 3 * sizeof(float)))
	{
		return false;
	}
	const TVertexAttributesRef<FVector3f> Positions = Attributes.GetVertexPositions();
	for (int32 Index = 0; Index < NumVertices; ++Index)
	{
		FVector3f Position;
		Reader.ReadComponents(Position, 3);
		Positions[Description.CreateVertex()] = Position;
	}

	int32 NumChannels = 0;
	int32 NumInstances = 0;
	// Channel counts outside 0 to MAX_STATIC_TEXCOORDS are refused before SetNumChannels. An
	// instance record's fixed part is a vertex id plus 11 floats (normal 3, tangent 3, sign 1,
	// colour 4).
	if (!Reader.Read(NumChannels) || NumChannels < 0 || NumChannels > MAX_STATIC_TEXCOORDS ||
		!Reader.ReadCount(NumInstances, sizeof(int32) + 11 * sizeof(float)))
	{
		return false;
	}
	const TVertexInstanceAttributesRef<FVector3f> Normals = Attributes.GetVertexInstanceNormals();
	const TVertexInstanceAttributesRef<FVector3f> Tangents = Attributes.GetVertexInstanceTangents();
	const TVertexInstanceAttributesRef<float> Signs = Attributes.GetVertexInstanceBinormalSigns();
	const TVertexInstanceAttributesRef<FVector4f> Colors = Attributes.GetVertexInstanceColors();
	const TVertexInstanceAttributesRef<FVector2f> UVs = Attributes.GetVertexInstanceUVs();
	UVs.SetNumChannels(NumChannels);
	for (int32 Index = 0; Index < NumInstances; ++Index)
	{
		int32 Vertex = INDEX_NONE;
		// Vertex ids are accepted only below NumVertices, the count of vertices created above. An
		// id out of range ends the read with false rather than creating an instance on a vertex
		// that does not exist.
		if (!Reader.Read(Vertex) || Vertex < 0 || Vertex >= NumVertices)
		{
			return false;
		}
		const FVertexInstanceID Instance = Description.CreateVertexInstance(FVertexID(Vertex));
		FVector3f Normal;
		FVector3f Tangent;
		float Sign = 1.0f;
		FVector4f Color;
		// These component reads are not checked one by one; a short read here is caught by
		// HasFailed at the end.
		Reader.ReadComponents(Normal, 3);
		Reader.ReadComponents(Tangent, 3);
		Reader.Read(Sign);
		Reader.ReadComponents(Color, 4);
		Normals[Instance] = Normal;
		Tangents[Instance] = Tangent;
		Signs[Instance] = Sign;
		Colors[Instance] = Color;
		for (int32 Channel = 0; Channel < NumChannels; ++Channel)
		{
			FVector2f UV;
			Reader.ReadComponents(UV, 2);
			UVs.Set(Instance, Channel, UV);
		}
	}

	int32 NumGroups = 0;
	if (!Reader.ReadCount(NumGroups, sizeof(int32)))
	{
		return false;
	}
	const TPolygonGroupAttributesRef<FName> SlotNames = Attributes.GetPolygonGroupMaterialSlotNames();
	for (int32 Index = 0; Index < NumGroups; ++Index)
	{
		FString SlotName;
		if (!Reader.ReadString(SlotName))
		{
			return false;
		}
		SlotNames[Description.CreatePolygonGroup()] = FName(*SlotName);
	}

	int32 NumPolygons = 0;
	if (!Reader.ReadCount(NumPolygons, 2 * sizeof(int32)))
	{
		return false;
	}
	for (int32 Index = 0; Index < NumPolygons; ++Index)
	{
		int32 Group = INDEX_NONE;
		int32 NumCorners = 0;
		// A polygon needs a group that was read earlier and at least 3 corners. A record with 2
		// corners, for example, fails the whole read.
		if (!Reader.Read(Group) || Group < 0 || Group >= NumGroups || !Reader.ReadCount(NumCorners, sizeof(int32)) ||
			NumCorners < 3)
		{
			return false;
		}
		TArray<FVertexInstanceID> Corners;
		for (int32 Corner = 0; Corner < NumCorners; ++Corner)
		{
			int32 CornerInstance = INDEX_NONE;
			if (!Reader.Read(CornerInstance) || CornerInstance < 0 || CornerInstance >= NumInstances)
			{
				return false;
			}
			Corners.Add(FVertexInstanceID(CornerInstance));
		}
		if (Description.CreatePolygon(FPolygonGroupID(Group), Corners) == FPolygonID::Invalid)
		{
			return false;
		}
	}
	// The checks above can all pass while an unchecked component read ran past the end; this final
	// check covers those reads.
	return !Reader.HasFailed();
}
} // namespace

void UStaticMesh::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	Super::SaveBulkBlobs(Writer);
	FBulkByteWriter Models;
	Models.Write<int32>(SourceModels.Num());
	for (const FStaticMeshSourceModel& SourceModel : SourceModels)
	{
		WriteSettings(Models, SourceModel.BuildSettings);
		// One byte tells the reader whether a description follows, so a model without a committed
		// description still keeps its settings.
		Models.Write<uint8>(SourceModel.CommittedMeshDescription ? 1 : 0);
		if (SourceModel.CommittedMeshDescription)
		{
			WriteDescription(Models, *SourceModel.CommittedMeshDescription);
		}
	}
	Writer.Write(SourceModelsBlob, Models.GetBytes());

	FBulkByteWriter Guid;
	Guid.WriteGuid(LightingGuid);
	Writer.Write(LightingGuidBlob, Guid.GetBytes());
}

void UStaticMesh::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	Super::LoadBulkBlobs(Reader);
	TArray<uint8> Bytes;
	if (Reader.Read(SourceModelsBlob, Bytes))
	{
		FBulkByteReader ModelReader(Bytes);
		TArray<FStaticMeshSourceModel> Loaded;
		int32 NumModels = 0;
		bool bValid = ModelReader.ReadCount(NumModels, 1);
		for (int32 Index = 0; bValid && Index < NumModels; ++Index)
		{
			FStaticMeshSourceModel& SourceModel = Loaded.AddDefaulted_GetRef();
			ReadSettings(ModelReader, SourceModel.BuildSettings);
			uint8 bHasDescription = 0;
			bValid = ModelReader.Read(bHasDescription);
			if (bValid && bHasDescription != 0)
			{
				// The read description becomes both the committed copy and, moved, the description
				// being edited, so a loaded mesh starts out as it would right after a commit. Both
				// are set even when the read failed, but in that case Loaded is dropped below.
				FMeshDescription Description;
				bValid = ReadDescription(ModelReader, Description);
				SourceModel.CommittedMeshDescription = MakeUnique<FMeshDescription>(Description);
				SourceModel.MeshDescription = MakeUnique<FMeshDescription>(MoveTemp(Description));
			}
		}
		// Loaded replaces SourceModels only when every model was read and no byte was left over.
		// Otherwise the current models stay and a warning is logged.
		if (bValid && ModelReader.IsCompleteAndValid())
		{
			SourceModels = MoveTemp(Loaded);
		}
		else
		{
			UE_LOG(LogStaticMesh, Warning, TEXT("Static mesh '%s': the saved source models are damaged and not loaded"),
				*GetPathName());
		}
	}
	if (Reader.Read(LightingGuidBlob, Bytes))
	{
		FBulkByteReader GuidReader(Bytes);
		FGuid Loaded;
		GuidReader.ReadGuid(Loaded);
		// The guid is kept only when the blob held exactly one complete guid; otherwise
		// LightingGuid keeps its current value.
		if (GuidReader.IsCompleteAndValid())
		{
			LightingGuid = Loaded;
		}
	}
}
