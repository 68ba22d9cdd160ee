/*
 * Three paths are covered: saving a mesh and its skeleton through FEnginePackageTest's Save, then
 * Unload and LoadObject; duplicating both into a new package; and feeding one hand-damaged blob
 * from FBulkBlobWriter into FBulkBlobReader. ExpectSameModel compares the single LOD model field
 * by field and its vertices byte for byte, and ExpectHipsAndSpine checks the two bones the test
 * meshes carry. The damaged-blob suite captures one log category around LoadBulkBlobs and requires
 * exactly one warning with the case's text, with the new mesh left at its empty state.
 */
#include "Animation/Skeleton.h"
#include "CoreMinimal.h"
#include "EnginePackageTest.h"
#include "Engine/SkeletalMesh.h"
#include "LogCapture.h"
#include "Rendering/SkeletalMeshModel.h"
#include "SkeletalTestMeshes.h"
#include "UObject/BulkBlobs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>

// A skeletal mesh's imported model, bones, bounds and vertex-colour identifier, and a skeleton's
// bones, come back from a package file and go over to a duplicate; damaged saved data is not
// loaded.

using namespace SkeletalTestMeshes;

namespace
{
// Moves a transient test mesh into a package as a public asset.
USkeletalMesh* MakeAssetQuadMesh(const TCHAR* PackageName, const TCHAR* Name)
{
	// The mesh moves into the new package; transient objects are not saved, and public, standalone
	// flags let it be referenced from outside and kept without a referencer.
	USkeletalMesh* Mesh = MakeQuadMesh();
	Mesh->Rename(Name, CreatePackage(PackageName));
	Mesh->ClearFlags(RF_Transient);
	Mesh->SetFlags(RF_Public | RF_Standalone);
	return Mesh;
}

// The count is asserted first so that memcmp never reads past the end of either vertex array.
void ExpectSameVertices(const FSkelMeshSection& Actual, const FSkelMeshSection& Expected)
{
	ASSERT_EQ(Actual.SoftVertices.Num(), Expected.SoftVertices.Num());
	for (int32 Index = 0; Index < Actual.SoftVertices.Num(); ++Index)
	{
		// Every field is written in full, so the vertices compare byte for byte.
		EXPECT_EQ(std::memcmp(&Actual.SoftVertices[Index], &Expected.SoftVertices[Index], sizeof(FSoftSkinVertex)), 0)
			<< "vertex " << Index;
	}
}

// ASSERT_* failures return only from this helper, so the calling test goes on; Expected is taken
// to hold at least one LOD model and one section.
void ExpectSameModel(const USkeletalMesh& Actual, const USkeletalMesh& Expected)
{
	ASSERT_EQ(Actual.GetImportedModel()->LODModels.Num(), 1);
	const FSkeletalMeshLODModel& A = Actual.GetImportedModel()->LODModels[0];
	const FSkeletalMeshLODModel& E = Expected.GetImportedModel()->LODModels[0];
	EXPECT_EQ(A.NumVertices, E.NumVertices);
	EXPECT_EQ(A.NumTexCoords, E.NumTexCoords);
	EXPECT_EQ(A.IndexBuffer, E.IndexBuffer);
	EXPECT_EQ(A.ActiveBoneIndices, E.ActiveBoneIndices);
	EXPECT_EQ(A.RequiredBones, E.RequiredBones);
	EXPECT_EQ(A.MeshToImportVertexMap, E.MeshToImportVertexMap);
	EXPECT_EQ(A.MaxImportVertex, E.MaxImportVertex);
	ASSERT_EQ(A.Sections.Num(), 1);
	const FSkelMeshSection& AS = A.Sections[0];
	const FSkelMeshSection& ES = E.Sections[0];
	EXPECT_EQ(AS.MaterialIndex, ES.MaterialIndex);
	EXPECT_EQ(AS.BaseIndex, ES.BaseIndex);
	EXPECT_EQ(AS.NumTriangles, ES.NumTriangles);
	EXPECT_EQ(AS.BaseVertexIndex, ES.BaseVertexIndex);
	EXPECT_EQ(AS.NumVertices, ES.NumVertices);
	EXPECT_EQ(AS.MaxBoneInfluences, ES.MaxBoneInfluences);
	EXPECT_EQ(AS.bUse16BitBoneIndex, ES.bUse16BitBoneIndex);
	EXPECT_EQ(AS.BoneMap, ES.BoneMap);
	ExpectSameVertices(AS, ES);
}

// Bone 0 is checked only through its reference translation; Spine's name, parent and export name
// are checked directly.
void ExpectHipsAndSpine(const FReferenceSkeleton& Bones)
{
	ASSERT_EQ(Bones.GetNum(), 2);
	EXPECT_EQ(Bones.GetBoneName(1), FName(TEXT("Spine")));
	EXPECT_EQ(Bones.GetParentIndex(1), 0);
	EXPECT_EQ(Bones.GetRefBoneInfo()[1].ExportName, TEXT("Spine_Export"));
	EXPECT_EQ(Bones.GetRefBonePose()[0].GetTranslation(), FVector(0, 0, 90));
	EXPECT_EQ(Bones.GetRefBonePose()[1].GetTranslation(), FVector(0, 0, 12));
}
} // namespace

TEST_F(FEnginePackageTest, ASkeletalMeshAndItsSkeletonComeBackFromTheirPackages)
{
	USkeletalMesh* Mesh = MakeAssetQuadMesh(TEXT("/EngineTest/Avatar/SK_Quad"), TEXT("SK_Quad"));
	// These three edits are repeated on Expected below, so that the comparison covers the import
	// map and a vertex colour.
	Mesh->GetImportedModel()->LODModels[0].MeshToImportVertexMap = {0, 1, 2, 3};
	Mesh->GetImportedModel()->LODModels[0].MaxImportVertex = 3;
	Mesh->GetImportedModel()->LODModels[0].Sections[0].SoftVertices[1].Color = FColor(1, 2, 3, 4);
	Mesh->GetMaterials()[0].MaterialSlotName = TEXT("Skin");
	Mesh->GetLODInfo(0)->ScreenSize = 0.5f;
	Mesh->GetLODInfo(0)->LODHysteresis = 0.02f;
	Mesh->SetHasVertexColors(true);
	const FGuid Guid = FGuid::NewGuid();
	Mesh->SetVertexColorGuid(Guid);
	// The arguments are origin, box extent and sphere radius; each part is compared separately
	// after loading.
	const FBoxSphereBounds Bounds(FVector(0.5, 0.5, 100), FVector(0.5, 0.5, 0), 0.75);
	Mesh->SetImportedBounds(Bounds);
	USkeleton* Skeleton = NewObject<USkeleton>(CreatePackage(TEXT("/EngineTest/Avatar/SK_Quad_Skeleton")),
		TEXT("SK_Quad_Skeleton"), RF_Public | RF_Standalone);
	// The bone tree is merged from the mesh before saving, so the loaded skeleton should report
	// two bone-tree nodes.
	ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(Mesh));
	// The mesh and the skeleton refer to each other, so loading the mesh also brings in the
	// skeleton's package, and the skeleton's preview mesh resolves to the loaded mesh.
	Mesh->SetSkeleton(Skeleton);
	Skeleton->SetPreviewMesh(Mesh);
	ASSERT_TRUE(Save(Mesh));
	ASSERT_TRUE(Save(Skeleton));
	// What was saved, kept outside the packages to compare with.
	USkeletalMesh* Expected = MakeQuadMesh();
	// Rooting keeps Expected from garbage collection while the saved objects are unloaded.
	Expected->AddToRoot();
	Expected->GetImportedModel()->LODModels[0].MeshToImportVertexMap = {0, 1, 2, 3};
	Expected->GetImportedModel()->LODModels[0].MaxImportVertex = 3;
	Expected->GetImportedModel()->LODModels[0].Sections[0].SoftVertices[1].Color = FColor(1, 2, 3, 4);
	Unload({Mesh, Skeleton});

	// The object path is the package name, a dot, then the object name.
	USkeletalMesh* Loaded = LoadObject<USkeletalMesh>(nullptr, TEXT("/EngineTest/Avatar/SK_Quad.SK_Quad"));
	ASSERT_NE(Loaded, nullptr);
	ExpectSameModel(*Loaded, *Expected);
	ExpectHipsAndSpine(Loaded->GetRefSkeleton());
	// Two matrices means one per bone of the loaded Hips and Spine.
	EXPECT_EQ(Loaded->GetRefBasesInvMatrix().Num(), 2) << "the skinning matrices are computed again";
	EXPECT_EQ(Loaded->GetImportedBounds().Origin, Bounds.Origin);
	EXPECT_EQ(Loaded->GetImportedBounds().BoxExtent, Bounds.BoxExtent);
	EXPECT_EQ(Loaded->GetImportedBounds().SphereRadius, Bounds.SphereRadius);
	EXPECT_EQ(Loaded->GetVertexColorGuid(), Guid);
	EXPECT_TRUE(Loaded->GetHasVertexColors());
	ASSERT_EQ(Loaded->GetMaterials().Num(), 1);
	EXPECT_EQ(Loaded->GetMaterials()[0].MaterialSlotName, FName(TEXT("Skin")));
	ASSERT_EQ(Loaded->GetLODNum(), 1);
	// ScreenSize holds a value per platform; the saved 0.5 comes back as its Default.
	EXPECT_EQ(Loaded->GetLODInfo(0)->ScreenSize.Default, 0.5f);
	EXPECT_EQ(Loaded->GetLODInfo(0)->LODHysteresis, 0.02f);

	USkeleton* LoadedSkeleton = Loaded->GetSkeleton();
	ASSERT_NE(LoadedSkeleton, nullptr) << "the skeleton's package is loaded through the reference";
	EXPECT_EQ(LoadedSkeleton->GetPathName(), TEXT("/EngineTest/Avatar/SK_Quad_Skeleton.SK_Quad_Skeleton"));
	ExpectHipsAndSpine(LoadedSkeleton->GetReferenceSkeleton());
	EXPECT_EQ(LoadedSkeleton->GetBoneTreeNum(), 2);
	EXPECT_EQ(LoadedSkeleton->GetPreviewMesh(), Loaded);

	// Build checks that the loaded model is complete enough to produce render data.
	Loaded->Build();
	EXPECT_TRUE(Loaded->HasBeenBuilt());
	// Expected is unrooted before the final Unload so that collection can reclaim it along with
	// the loaded objects.
	Expected->RemoveFromRoot();
	Unload({Loaded, LoadedSkeleton});
}

TEST_F(FEnginePackageTest, ADuplicatedSkeletalMeshAndSkeletonKeepTheirModelAndBones)
{
	USkeletalMesh* Mesh = MakeQuadMesh();
	Mesh->SetImportedBounds(FBoxSphereBounds(FVector(1, 2, 3), FVector(4, 5, 6), 7));
	// The source skeleton is transient; only the duplicates go into the named package, each under
	// a name of its own.
	USkeleton* Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
	ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(Mesh));
	UPackage* Package = CreatePackage(TEXT("/EngineTest/Anim/Walk_SkeletalMesh"));

	USkeletalMesh* MeshCopy = DuplicateObject(Mesh, Package, TEXT("Walk_SkeletalMesh"));
	USkeleton* SkeletonCopy = DuplicateObject(Skeleton, Package, TEXT("Walk_Skeleton"));
	ExpectSameModel(*MeshCopy, *Mesh);
	ExpectHipsAndSpine(MeshCopy->GetRefSkeleton());
	EXPECT_EQ(MeshCopy->GetImportedBounds().Origin, FVector(1, 2, 3));
	// This compares pointers: the duplicate must not share the source's imported model.
	EXPECT_NE(MeshCopy->GetImportedModel(), Mesh->GetImportedModel()) << "the copy has a model of its own";
	ExpectHipsAndSpine(SkeletonCopy->GetReferenceSkeleton());
	MeshCopy->Build();
	EXPECT_TRUE(MeshCopy->HasBeenBuilt());
}

namespace
{
// Blob names the only blob passed to the reader, Damage edits that blob's bytes in place, and
// Warning must appear in the single logged warning.
struct FDamagedBlobCase
{
	const char* Name;
	const TCHAR* Blob;
	std::function<void(TArray<uint8>&)> Damage;
	const TCHAR* Warning;
};

// Cases print as their names.
void PrintTo(const FDamagedBlobCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

class SkeletalDamagedBlobTest : public testing::TestWithParam<FDamagedBlobCase>
{
protected:
	// Each case creates two meshes, and collecting on teardown keeps them from carrying over into
	// the next case.
	void TearDown() override { CollectGarbage(RF_NoFlags); }
};

// The offset of bone 1's parent index in the "RefSkeleton" blob of Hips and Spine: the count, bone
// 0 (name "Hips", parent, export name "Hips_Export", ten doubles of pose), then bone 1's name
// "Spine". Names are an int32 count of UTF-16 units.
constexpr int32 SpineParentOffset = 4 + (4 + 4 * 2 + 4 + 4 + 11 * 2 + 10 * 8) + (4 + 5 * 2);

// The blob must not be empty, since Pop removes its last byte.
void DropLastByte(TArray<uint8>& Bytes)
{
	Bytes.Pop();
}

// Appends one byte of value 1 as trailing data after a complete blob.
void AddByte(TArray<uint8>& Bytes)
{
	Bytes.Add(1);
}
} // namespace

TEST_P(SkeletalDamagedBlobTest, IsNotLoadedAndTheMeshKeepsWhatItHad)
{
	const FDamagedBlobCase& Case = GetParam();
	// Only the damaged blob reaches the reader, so the mesh also meets all the other blobs
	// missing; because exactly one log line is expected, missing blobs must load nothing and log
	// nothing.
	FBulkBlobWriter Writer;
	USkeletalMesh* Saved = MakeQuadMesh();
	// A non-default identifier, so the check after loading that the GUID is still FGuid() is not
	// met by the saved value.
	Saved->SetVertexColorGuid(FGuid(1, 2, 3, 4));
	Saved->SaveBulkBlobs(Writer);
	FBulkBlobReader Reader;
	for (const TPair<FString, TArray<uint8>>& Blob : Writer.GetBlobs())
	{
		if (Blob.Key == Case.Blob)
		{
			TArray<uint8> Bytes = Blob.Value;
			Case.Damage(Bytes);
			Reader.Add(Blob.Key, Bytes);
		}
	}
	// A fresh mesh, so every check below compares against the state of a newly created object.
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(GetTransientPackage(), NAME_None, RF_Transient);

	// The capture starts before LoadBulkBlobs so that the load's warning is recorded; it sees only
	// the LogSkeletalMesh category.
	const ZevWeftaCoreTests::FLogCapture Log(TEXT("LogSkeletalMesh"));
	Mesh->LoadBulkBlobs(Reader);
	// All four loaded parts are checked in every case, not just the damaged one, so damage in one
	// blob must leave the whole mesh unloaded.
	EXPECT_EQ(Mesh->GetRefSkeleton().GetNum(), 0);
	EXPECT_EQ(Mesh->GetImportedModel()->LODModels.Num(), 0);
	EXPECT_EQ(Mesh->GetImportedBounds().SphereRadius, 0.0);
	EXPECT_EQ(Mesh->GetVertexColorGuid(), FGuid());
	const TArray<ZevWeftaCoreTests::FLogCapture::FLine> Lines = Log.GetLines();
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_EQ(Lines[0].Verbosity, ELogVerbosity::Warning);
	EXPECT_TRUE(Lines[0].Text.Contains(Case.Warning)) << TCHAR_TO_UTF8(*Lines[0].Text);
}

INSTANTIATE_TEST_SUITE_P(DamagedBlobs, SkeletalDamagedBlobTest,
	testing::Values(FDamagedBlobCase{"BonesCutShort", TEXT("RefSkeleton"), DropLastByte, TEXT("bone 1 is cut short")},
		FDamagedBlobCase{"BonesWithBytesLeftOver", TEXT("RefSkeleton"), AddByte, TEXT("bytes left over")},
		FDamagedBlobCase{"ABoneUnderItself", TEXT("RefSkeleton"),
			[](TArray<uint8>& Bytes) {
	// By the comment above, the offset is 4 + 122 + 14 = 140. The assert confirms that the byte
	// there is Spine's parent 0 before it is changed, so a shift in the layout fails here instead
	// of damaging some other field.
	ASSERT_EQ(Bytes[SpineParentOffset], 0);
	Bytes[SpineParentOffset] = 1;
						 },
			TEXT("bone 1 ('Spine', parent 1) does not continue the hierarchy")},
		FDamagedBlobCase{"ABoneCountPastTheBlob", TEXT("RefSkeleton"),
			[](TArray<uint8>& Bytes) {
	// Byte 3 lies inside the bone count at the start of the blob; changing it makes the count
	// claim more bones than the remaining bytes can hold.
	Bytes[3] = 0x10;
						 },
			TEXT("the bone count does not fit")},
	FDamagedBlobCase{"ModelCutShort", TEXT("ImportedModel"),
		[](TArray<uint8>& Bytes) {
	// Seven bytes are cut, more than the one byte in the bones and bounds cases.
	Bytes.SetNum(Bytes.Num() - 7);
					 },
		TEXT("imported model is damaged")},
	FDamagedBlobCase{"ModelWithBytesLeftOver", TEXT("ImportedModel"), AddByte, TEXT("imported model is damaged")},
	FDamagedBlobCase{"BoundsCutShort", TEXT("ImportedBounds"), DropLastByte, TEXT("bounds are damaged")},
	FDamagedBlobCase{
		"VertexColorGuidCutShort", TEXT("VertexColorGuid"), DropLastByte, TEXT("vertex-colour identifier is damaged")},
	FDamagedBlobCase{"VertexColorGuidWithBytesLeftOver", TEXT("VertexColorGuid"), AddByte,
		TEXT("vertex-colour identifier is damaged")}),
	[](const testing::TestParamInfo<FDamagedBlobCase>& Info) {
	return std::string(Info.param.Name);
	});

// Every blob is passed this time, with only BoneTree losing its last byte. The warning text shows
// that this leaves one complete node against two saved bones, and both the reference skeleton and
// the bone tree are then left empty instead of half loaded.
TEST_F(FEnginePackageTest, ASkeletonsDamagedBonesAreNotLoaded)
{
	USkeleton* Skeleton = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
	ASSERT_TRUE(Skeleton->MergeAllBonesToBoneTree(MakeMeshWithBones(HipsAndSpine())));
	FBulkBlobWriter Writer;
	Skeleton->SaveBulkBlobs(Writer);

	FBulkBlobReader Reader;
	for (const TPair<FString, TArray<uint8>>& Blob : Writer.GetBlobs())
	{
		TArray<uint8> Bytes = Blob.Value;
		if (Blob.Key == TEXT("BoneTree"))
		{
			Bytes.Pop();
		}
		Reader.Add(Blob.Key, Bytes);
	}
	USkeleton* Loaded = NewObject<USkeleton>(GetTransientPackage(), NAME_None, RF_Transient);
	// Skeleton warnings go to LogAnimation, not to the mesh's category.
	const ZevWeftaCoreTests::FLogCapture Log(TEXT("LogAnimation"));
	Loaded->LoadBulkBlobs(Reader);
	EXPECT_EQ(Loaded->GetReferenceSkeleton().GetNum(), 0);
	EXPECT_EQ(Loaded->GetBoneTreeNum(), 0);
	ASSERT_EQ(Log.GetLines().Num(), 1);
	EXPECT_TRUE(Log.GetLines()[0].Text.Contains(TEXT("2 saved bones but 1 bone-tree nodes")));
}
