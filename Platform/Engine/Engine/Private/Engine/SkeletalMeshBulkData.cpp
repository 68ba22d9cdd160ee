/*
 * Writes a skeletal mesh into named byte blobs and reads them back field by field. Each write
 * function and its read function must share one field order. Each blob is written into its own
 * byte writer and stored under its name. On load each blob is optional: it is parsed into a
 * temporary that replaces the mesh's data only if parsing succeeded and used every byte; otherwise
 * a warning is logged and the old data stays. The base class's blobs come first in both
 * directions.
 */
#include "Engine/SkeletalMesh.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Serialization/BulkByteArchive.h"
#include "Serialization/ReferenceSkeletonArchive.h"
#include "UObject/BulkBlobs.h"

// A skeletal mesh saves four blobs: "RefSkeleton", "ImportedModel" (per LOD its counts, index
// buffer, bone lists, import map and sections with their soft vertices), "ImportedBounds" and
// "VertexColorGuid". The inverse reference matrices are computed again when the bones are loaded.

using namespace UE::Engine::Private;

namespace
{
const TCHAR* const RefSkeletonBlob = TEXT("RefSkeleton");
const TCHAR* const ImportedModelBlob = TEXT("ImportedModel");
const TCHAR* const BoundsBlob = TEXT("ImportedBounds");
const TCHAR* const GuidBlob = TEXT("VertexColorGuid");

// The bytes one soft vertex takes.
constexpr int64 SoftVertexSize =
	(3 + 3 + 3 + 4 + 2 * MAX_TEXCOORDS) * sizeof(float) + sizeof(uint32) + 2 * MAX_TOTAL_INFLUENCES * sizeof(uint16);

// The field order here must match ReadVertex exactly: position, the three tangent vectors (the
// last with four components), every UV channel, colour bits, then bone and weight interleaved per
// slot.
void WriteVertex(FBulkByteWriter& Writer, const FSoftSkinVertex& Vertex)
{
	Writer.WriteComponents(Vertex.Position, 3);
	Writer.WriteComponents(Vertex.TangentX, 3);
	Writer.WriteComponents(Vertex.TangentY, 3);
	Writer.WriteComponents(Vertex.TangentZ, 4);
	for (const FVector2f& UV : Vertex.UVs)
	{
		Writer.WriteComponents(UV, 2);
	}
	Writer.Write(Vertex.Color.Bits);
	for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
	{
		Writer.Write(Vertex.InfluenceBones[Slot]);
		Writer.Write(Vertex.InfluenceWeights[Slot]);
	}
}

// Single reads are not checked; the one HasFailed test at the end catches a short read anywhere in
// the vertex.
bool ReadVertex(FBulkByteReader& Reader, FSoftSkinVertex& Vertex)
{
	Reader.ReadComponents(Vertex.Position, 3);
	Reader.ReadComponents(Vertex.TangentX, 3);
	Reader.ReadComponents(Vertex.TangentY, 3);
	Reader.ReadComponents(Vertex.TangentZ, 4);
	for (FVector2f& UV : Vertex.UVs)
	{
		Reader.ReadComponents(UV, 2);
	}
	Reader.Read(Vertex.Color.Bits);
	for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
	{
		Reader.Read(Vertex.InfluenceBones[Slot]);
		Reader.Read(Vertex.InfluenceWeights[Slot]);
	}
	return !Reader.HasFailed();
}

void WriteSection(FBulkByteWriter& Writer, const FSkelMeshSection& Section)
{
	Writer.Write(Section.MaterialIndex);
	Writer.Write(Section.BaseIndex);
	Writer.Write(Section.NumTriangles);
	Writer.Write(Section.BaseVertexIndex);
	Writer.Write(Section.NumVertices);
	Writer.Write(Section.MaxBoneInfluences);
	// The flag is stored as one byte, 1 or 0, and the soft vertices are prefixed by their count as
	// an int32.
	Writer.Write<uint8>(Section.bUse16BitBoneIndex ? 1 : 0);
	Writer.WriteArray(Section.BoneMap);
	Writer.Write<int32>(Section.SoftVertices.Num());
	for (const FSoftSkinVertex& Vertex : Section.SoftVertices)
	{
		WriteVertex(Writer, Vertex);
	}
}

// The stored NumVertices and the soft vertex count are read separately and are not compared here;
// CheckSection asserts that they agree when Build runs.
bool ReadSection(FBulkByteReader& Reader, FSkelMeshSection& Section)
{
	uint8 bUse16Bit = 0;
	Reader.Read(Section.MaterialIndex);
	Reader.Read(Section.BaseIndex);
	Reader.Read(Section.NumTriangles);
	Reader.Read(Section.BaseVertexIndex);
	Reader.Read(Section.NumVertices);
	Reader.Read(Section.MaxBoneInfluences);
	Reader.Read(bUse16Bit);
	Section.bUse16BitBoneIndex = bUse16Bit != 0;
	int32 NumVertices = 0;
	// The vertex count is read with SoftVertexSize as its size per element before SetNum allocates
	// that many vertices; the LOD and section counts pass 1.
	if (!Reader.ReadArray(Section.BoneMap) || !Reader.ReadCount(NumVertices, SoftVertexSize))
	{
		return false;
	}
	Section.SoftVertices.SetNum(NumVertices);
	for (FSoftSkinVertex& Vertex : Section.SoftVertices)
	{
		if (!ReadVertex(Reader, Vertex))
		{
			return false;
		}
	}
	return true;
}

void WriteModel(FBulkByteWriter& Writer, const FSkeletalMeshModel& Model)
{
	// Each LOD holds vertex and UV-channel counts, the four arrays, MaxImportVertex, then its
	// sections prefixed by their count. ReadModel reads them in this exact order.
	Writer.Write<int32>(Model.LODModels.Num());
	for (const FSkeletalMeshLODModel& LODModel : Model.LODModels)
	{
		Writer.Write(LODModel.NumVertices);
		Writer.Write(LODModel.NumTexCoords);
		Writer.WriteArray(LODModel.IndexBuffer);
		Writer.WriteArray(LODModel.ActiveBoneIndices);
		Writer.WriteArray(LODModel.RequiredBones);
		Writer.WriteArray(LODModel.MeshToImportVertexMap);
		Writer.Write(LODModel.MaxImportVertex);
		Writer.Write<int32>(LODModel.Sections.Num());
		for (const FSkelMeshSection& Section : LODModel.Sections)
		{
			WriteSection(Writer, Section);
		}
	}
}

// Parses into a local model and moves its LODs out only after every LOD and section has been read,
// so a failure part way leaves OutModel untouched.
bool ReadModel(FBulkByteReader& Reader, FSkeletalMeshModel& OutModel)
{
	int32 NumLODs = 0;
	if (!Reader.ReadCount(NumLODs, 1))
	{
		return false;
	}
	FSkeletalMeshModel Model;
	for (int32 LOD = 0; LOD < NumLODs; ++LOD)
	{
		FSkeletalMeshLODModel& LODModel = Model.LODModels[Model.LODModels.Add(new FSkeletalMeshLODModel())];
		Reader.Read(LODModel.NumVertices);
		Reader.Read(LODModel.NumTexCoords);
		int32 NumSections = 0;
		if (!Reader.ReadArray(LODModel.IndexBuffer) || !Reader.ReadArray(LODModel.ActiveBoneIndices) ||
			!Reader.ReadArray(LODModel.RequiredBones) || !Reader.ReadArray(LODModel.MeshToImportVertexMap) ||
			!Reader.Read(LODModel.MaxImportVertex) || !Reader.ReadCount(NumSections, 1))
		{
			return false;
		}
		LODModel.Sections.SetNum(NumSections);
		for (FSkelMeshSection& Section : LODModel.Sections)
		{
			if (!ReadSection(Reader, Section))
			{
				return false;
			}
		}
	}
	OutModel.LODModels = MoveTemp(Model.LODModels);
	return true;
}
} // namespace

void USkeletalMesh::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	// Each blob is stored under its name and fetched by name in LoadBulkBlobs; its bytes must
	// follow the layout its reader expects.
	Super::SaveBulkBlobs(Writer);
	FBulkByteWriter Bones;
	WriteReferenceSkeleton(Bones, RefSkeleton);
	Writer.Write(RefSkeletonBlob, Bones.GetBytes());

	FBulkByteWriter Model;
	WriteModel(Model, *ImportedModel);
	Writer.Write(ImportedModelBlob, Model.GetBytes());

	FBulkByteWriter Bounds;
	// Bounds are stored as origin and box extent, three components each, then the sphere radius.
	Bounds.WriteComponents(ImportedBounds.Origin, 3);
	Bounds.WriteComponents(ImportedBounds.BoxExtent, 3);
	Bounds.Write(ImportedBounds.SphereRadius);
	Writer.Write(BoundsBlob, Bounds.GetBytes());

	FBulkByteWriter Guid;
	Guid.WriteGuid(VertexColorGuid);
	Writer.Write(GuidBlob, Guid.GetBytes());
}

void USkeletalMesh::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	Super::LoadBulkBlobs(Reader);
	TArray<uint8> Bytes;
	if (Reader.Read(RefSkeletonBlob, Bytes))
	{
		FBulkByteReader Bones(Bytes);
		FReferenceSkeleton Loaded;
		FString Error;
		// The skeleton is replaced only if it parsed and no bytes remain. The inverse reference
		// matrices are then recomputed so they match the new bones. On failure the logged reason
		// is Error, or "bytes left over" if Error is empty.
		if (ReadReferenceSkeleton(Bones, Loaded, Error) && Bones.IsCompleteAndValid())
		{
			RefSkeleton = MoveTemp(Loaded);
			CalculateInvRefMatrices();
		}
		else
		{
			UE_LOG(LogSkeletalMesh, Warning, TEXT("Skeletal mesh '%s': the saved bones are not loaded: %s"),
				*GetPathName(), Error.IsEmpty() ? TEXT("bytes left over") : *Error);
		}
	}
	if (Reader.Read(ImportedModelBlob, Bytes))
	{
		FBulkByteReader ModelReader(Bytes);
		FSkeletalMeshModel Loaded;
		// The loaded LOD models are not checked here and LODInfo is not touched; the checks in
		// Build run only when Build is called.
		if (ReadModel(ModelReader, Loaded) && ModelReader.IsCompleteAndValid())
		{
			ImportedModel->LODModels = MoveTemp(Loaded.LODModels);
		}
		else
		{
			UE_LOG(LogSkeletalMesh, Warning,
				TEXT("Skeletal mesh '%s': the saved imported model is damaged and not loaded"), *GetPathName());
		}
	}
	if (Reader.Read(BoundsBlob, Bytes))
	{
		FBulkByteReader BoundsReader(Bytes);
		// Loaded starts zeroed and replaces ImportedBounds only if all seven values were read and
		// nothing is left over.
		FBoxSphereBounds Loaded(ForceInit);
		BoundsReader.ReadComponents(Loaded.Origin, 3);
		BoundsReader.ReadComponents(Loaded.BoxExtent, 3);
		BoundsReader.Read(Loaded.SphereRadius);
		if (BoundsReader.IsCompleteAndValid())
		{
			ImportedBounds = Loaded;
		}
		else
		{
			UE_LOG(LogSkeletalMesh, Warning, TEXT("Skeletal mesh '%s': the saved bounds are damaged and not loaded"),
				*GetPathName());
		}
	}
	if (Reader.Read(GuidBlob, Bytes))
	{
		FBulkByteReader GuidReader(Bytes);
		FGuid Loaded;
		GuidReader.ReadGuid(Loaded);
		// The identifier is replaced only if the read succeeded and used the whole blob.
		if (GuidReader.IsCompleteAndValid())
		{
			VertexColorGuid = Loaded;
		}
		else
		{
			UE_LOG(LogSkeletalMesh, Warning,
				TEXT("Skeletal mesh '%s': the saved vertex-colour identifier is damaged and not loaded"),
				*GetPathName());
		}
	}
}
