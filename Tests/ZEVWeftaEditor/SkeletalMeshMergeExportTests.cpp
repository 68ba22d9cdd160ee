// Copyright ZEV. All Rights Reserved.

// The preview's skeletal meshes merged into one mesh for the export: one imported section per
// source section with the source's vertices, the project meshes given back their own skeleton and
// materials (also a mesh shown twice), null and empty components skipped, the MetaHuman flag for
// one mesh as for several, and the warnings of a merge that cannot run.

#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/SkeletalMesh.h"
#include "LogCapture.h"
#include "Materials/Material.h"
#include "OneTriangleSkeletalLOD.h"
#include "Rendering/SkeletalMeshModel.h"
#include "UObject/GarbageCollection.h"
#include "UObject/MetaData.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"
#include "Utils/ZEVWeftaEditorUtils.h"

#include <gtest/gtest.h>

#include <ostream>

namespace
{
// One bone of a test skeleton: Parent indexes an earlier entry of the same list, INDEX_NONE for
// the root, so parents come before their children.
struct FBoneSpec
{
	const TCHAR* Name;
	int32 Parent;
};

// Each test gets a package of its own, named after the test under /Game/MergeTests/ and rooted for
// the test's length; everything the helpers make lives in it.
class FSkeletalMeshMergeExportTest : public testing::Test
{
protected:
	void SetUp() override
	{
		const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
		Package = CreatePackage(*(FString(TEXT("/Game/MergeTests/")) + UTF8_TO_TCHAR(Info->name())));
		Package->AddToRoot();
	}

	void TearDown() override
	{
		Package->RemoveFromRoot();
		// RF_NoFlags keeps nothing by flag, so after unrooting even the RF_Standalone meshes,
		// skeletons and materials made below are collected.
		CollectGarbage(RF_NoFlags);
	}

	UMaterial* MakeMaterial(const TCHAR* Name)
	{
		return NewObject<UMaterial>(Package, FName(Name), RF_Public | RF_Standalone);
	}

	/**
	 * A project mesh with its own skeleton: per LOD one section of one triangle per material (at
	 * height Z + section, moved 1000 along X per LOD), each vertex fully on the last bone, built.
	 */
	USkeletalMesh* MakeProjectMesh(const TCHAR* Name, std::initializer_list<FBoneSpec> Bones,
		std::initializer_list<UMaterialInterface*> Materials, float Z, int32 NumLODs = 1)
	{
		USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Package, FName(Name), RF_Public | RF_Standalone);
		{
			// The modifier applies its bone changes when it is destroyed, so it is scoped to end
			// before the skeleton reads the bones.
			FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
			for (const FBoneSpec& Bone : Bones)
			{
				// Each bone sits 10 units above its parent in local space.
				Modifier.Add(FMeshBoneInfo(FName(Bone.Name), Bone.Name, Bone.Parent), FTransform(FVector(0, 0, 10)));
			}
		}
		USkeleton* Skeleton =
			NewObject<USkeleton>(Package, FName(FString(Name) + TEXT("_Skeleton")), RF_Public | RF_Standalone);
		// The skeleton, named after the mesh with _Skeleton added, takes its bone tree from the
		// mesh's reference skeleton.
		Skeleton->MergeAllBonesToBoneTree(Mesh);
		Mesh->SetSkeleton(Skeleton);

		for (UMaterialInterface* Material : Materials)
		{
			// Read before the add, so slots are named Slot0, Slot1 and so on in material order.
			const int32 SlotIndex = Mesh->GetMaterials().Num();
			Mesh->GetMaterials().Add(FSkeletalMaterial(Material, FName(*FString::Printf(TEXT("Slot%d"), SlotIndex))));
		}
		for (int32 LODIndex = 0; LODIndex < NumLODs; ++LODIndex)
		{
			// Bones.size() - 1 is the last bone: Spine for BodyBones, Head for HeadBones.
			AddOneTriangleSkeletalLOD(*Mesh, static_cast<int32>(Materials.size()),
				static_cast<FBoneIndexType>(Bones.size() - 1), Z, 1000.0f * static_cast<float>(LODIndex));
		}
		Mesh->Build();
		return Mesh;
	}

	// Show(nullptr) gives a component without a mesh, which the skip test relies on.
	USkeletalMeshComponent* Show(USkeletalMesh* Mesh)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(Package);
		Component->SetSkeletalMesh(Mesh);
		return Component;
	}

	void MarkMetaHuman(USkeletalMesh* Mesh)
	{
		// Sets MHAssetVersion in the mesh's package metadata; the MetaHuman test expects the merge
		// to report any mesh so marked.
		Mesh->GetOutermost()->GetMetaData()->SetValue(Mesh, FName(TEXT("MHAssetVersion")), TEXT("1"));
	}

	/** The mesh's skeleton and slots, to compare with what it has after a merge. */
	struct FSnapshot
	{
		USkeleton* Skeleton = nullptr;
		TArray<UMaterialInterface*> Materials;
		TArray<FName> SlotNames;
	};

	static FSnapshot Snapshot(const USkeletalMesh* Mesh)
	{
		FSnapshot Snap;
		Snap.Skeleton = Mesh->GetSkeleton();
		for (const FSkeletalMaterial& Slot : Mesh->GetMaterials())
		{
			Snap.Materials.Add(Slot.MaterialInterface);
			Snap.SlotNames.Add(Slot.MaterialSlotName);
		}
		return Snap;
	}

	// Compares the skeleton and material pointers by identity and the slot names by value, naming
	// the mesh in any failure.
	static void ExpectUnchanged(const FSnapshot& Before, const USkeletalMesh* Mesh)
	{
		const FSnapshot After = Snapshot(Mesh);
		EXPECT_EQ(After.Skeleton, Before.Skeleton) << TCHAR_TO_UTF8(*Mesh->GetName());
		EXPECT_EQ(After.Materials, Before.Materials) << TCHAR_TO_UTF8(*Mesh->GetName());
		EXPECT_EQ(After.SlotNames, Before.SlotNames) << TCHAR_TO_UTF8(*Mesh->GetName());
	}

	/** Expects merged section Section to hold exactly the vertices of Source's section SourceSection. */
	static void ExpectSameVertices(const FSkelMeshSection& Merged, const USkeletalMesh* Source, int32 SourceSection,
		const char* What, int32 LODIndex = 0)
	{
		// Matches count, position and first UV of each vertex in order; the weight of influence 0
		// must be 65535, the full weight MakeProjectMesh gives the last bone.
		const FSkelMeshSection& From = Source->GetImportedModel()->LODModels[LODIndex].Sections[SourceSection];
		ASSERT_EQ(Merged.SoftVertices.Num(), From.SoftVertices.Num()) << What;
		for (int32 Vertex = 0; Vertex < From.SoftVertices.Num(); ++Vertex)
		{
			EXPECT_EQ(Merged.SoftVertices[Vertex].Position, From.SoftVertices[Vertex].Position)
				<< What << " " << Vertex;
			EXPECT_EQ(Merged.SoftVertices[Vertex].UVs[0], From.SoftVertices[Vertex].UVs[0]) << What << " " << Vertex;
			EXPECT_EQ(Merged.SoftVertices[Vertex].InfluenceWeights[0], 65535) << What << " " << Vertex;
		}
	}

	// The merge writes its MetaHuman result into bMetaHuman, which tests reset before a call and
	// read after; BaseSkeleton defaults to none.
	USkeletalMesh* Merge(TArray<USkeletalMeshComponent*> Components, USkeleton* BaseSkeleton = nullptr)
	{
		return ZEVEditorUtils::ConvertSkeletalMeshesToSingleSkeletalMesh(Components, 0, BaseSkeleton, bMetaHuman);
	}

	TArray<FString> Warnings() const
	{
		TArray<FString> Lines;
		for (const ZevWeftaCoreTests::FLogCapture::FLine& Line : Log.GetLines())
		{
			// Masking drops the flag bits so only the verbosity level is compared.
			if ((Line.Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Warning)
			{
				Lines.Add(Line.Text);
			}
		}
		return Lines;
	}

	UPackage* Package = nullptr;
	bool bMetaHuman = false;
	// Captures LogTemp from the fixture's construction on, so Warnings sees every warning of the
	// test.
	ZevWeftaCoreTests::FLogCapture Log{TEXT("LogTemp")};
};

const std::initializer_list<FBoneSpec> BodyBones = {{TEXT("Root"), INDEX_NONE}, {TEXT("Spine"), 0}};
// Head's list repeats Body's two bones and adds Head under Spine, so a merge of both has three
// bones.
const std::initializer_list<FBoneSpec> HeadBones = {{TEXT("Root"), INDEX_NONE}, {TEXT("Spine"), 0}, {TEXT("Head"), 1}};

TEST_F(FSkeletalMeshMergeExportTest, TwoMeshesBecomeOneImportedMeshWithASectionPerSourceSection)
{
	// Body has two material slots and so two one-triangle sections; Head has one.
	USkeletalMesh* Body = MakeProjectMesh(
		TEXT("SK_Body"), BodyBones, {MakeMaterial(TEXT("M_Skin")), MakeMaterial(TEXT("M_Cloth"))}, 0.0f);
	USkeletalMesh* Head = MakeProjectMesh(TEXT("SK_Head"), HeadBones, {MakeMaterial(TEXT("M_Hair"))}, 100.0f);
	const FSnapshot BodyBefore = Snapshot(Body);
	const FSnapshot HeadBefore = Snapshot(Head);

	USkeletalMesh* Merged = Merge({Show(Body), Show(Head)});
	ASSERT_NE(Merged, nullptr);
	EXPECT_NE(Merged, Body);
	// The merged mesh lives in the transient package, not beside its sources.
	EXPECT_EQ(Merged->GetOutermost(), GetTransientPackage());
	EXPECT_TRUE(Warnings().IsEmpty());
	EXPECT_FALSE(bMetaHuman);

	ASSERT_EQ(Merged->GetImportedModel()->LODModels.Num(), 1);
	const FSkeletalMeshLODModel& LODModel = Merged->GetImportedModel()->LODModels[0];
	ASSERT_EQ(LODModel.Sections.Num(), 3);
	ExpectSameVertices(LODModel.Sections[0], Body, 0, "body section 0");
	ExpectSameVertices(LODModel.Sections[1], Body, 1, "body section 1");
	ExpectSameVertices(LODModel.Sections[2], Head, 0, "head section");
	// Three vertices per section: the head's section starts after the body's six, and the index
	// buffer is each triangle's 0, 2, 1 shifted by its section's base, giving 3, 5, 4 and 6, 8, 7.
	EXPECT_EQ(LODModel.Sections[2].BaseVertexIndex, 6u);
	EXPECT_EQ(LODModel.Sections[2].MaxBoneInfluences, 1);
	EXPECT_EQ(LODModel.IndexBuffer, TArray<uint32>({0, 2, 1, 3, 5, 4, 6, 8, 7}));
	EXPECT_EQ(LODModel.NumVertices, 9u);

	// The head's vertices are on Head, the body's on Spine, in the merged skeleton.
	const FReferenceSkeleton& Bones = Merged->GetRefSkeleton();
	ASSERT_EQ(Bones.GetNum(), 3);
	EXPECT_EQ(Bones.GetBoneName(LODModel.Sections[2].BoneMap[0]), FName(TEXT("Head")));
	EXPECT_EQ(Bones.GetBoneName(LODModel.Sections[0].BoneMap[0]), FName(TEXT("Spine")));
	EXPECT_EQ(Merged->GetSkeleton()->GetReferenceSkeleton().GetNum(), 3);

	// The merged mesh carries no material slots, while the sources keep all of theirs.
	EXPECT_EQ(Merged->GetMaterials().Num(), 0);
	ExpectUnchanged(BodyBefore, Body);
	ExpectUnchanged(HeadBefore, Head);

	// What the export reads must be what the engine could build.
	Merged->Build();
	EXPECT_TRUE(Merged->HasBeenBuilt());
}

TEST_F(FSkeletalMeshMergeExportTest, EveryLODOfTheMergeBecomesALODModelOfTheMergedMesh)
{
	USkeletalMesh* Body = MakeProjectMesh(TEXT("SK_Body"), BodyBones, {MakeMaterial(TEXT("M_Skin"))}, 0.0f, 2);
	// Both meshes have two LODs of one section each, so the second LOD model holds two sections,
	// the head's starting at vertex 3.
	USkeletalMesh* Head = MakeProjectMesh(TEXT("SK_Head"), HeadBones, {MakeMaterial(TEXT("M_Hair"))}, 100.0f, 2);
	USkeletalMesh* Merged = Merge({Show(Body), Show(Head)});
	ASSERT_NE(Merged, nullptr);
	ASSERT_EQ(Merged->GetImportedModel()->LODModels.Num(), 2);
	const FSkeletalMeshLODModel& Second = Merged->GetImportedModel()->LODModels[1];
	ASSERT_EQ(Second.Sections.Num(), 2);
	ExpectSameVertices(Second.Sections[0], Body, 0, "body LOD 1", 1);
	ExpectSameVertices(Second.Sections[1], Head, 0, "head LOD 1", 1);
	EXPECT_EQ(Second.Sections[1].BaseVertexIndex, 3u);
	EXPECT_EQ(Second.IndexBuffer, TArray<uint32>({0, 2, 1, 3, 5, 4}));
	Merged->Build();
	EXPECT_TRUE(Merged->HasBeenBuilt());
}

TEST_F(FSkeletalMeshMergeExportTest, AMeshShownTwiceGetsItsOwnSkeletonAndMaterialsBack)
{
	UMaterial* Skin = MakeMaterial(TEXT("M_Skin"));
	USkeletalMesh* Body = MakeProjectMesh(TEXT("SK_Body"), BodyBones, {Skin}, 0.0f);
	USkeletalMesh* Head = MakeProjectMesh(TEXT("SK_Head"), HeadBones, {MakeMaterial(TEXT("M_Hair"))}, 100.0f);
	const FSnapshot BodyBefore = Snapshot(Body);

	// Body is listed twice; afterwards it must still have its own skeleton, in the test package,
	// and Skin in its slot.
	USkeletalMesh* Merged = Merge({Show(Body), Show(Head), Show(Body)});
	ASSERT_NE(Merged, nullptr);
	ExpectUnchanged(BodyBefore, Body);
	EXPECT_EQ(Body->GetSkeleton()->GetOutermost(), Package);
	EXPECT_EQ(Body->GetMaterials()[0].MaterialInterface, Skin);

	// The copies of one mesh share its materials, so the merge joins their sections.
	const FSkeletalMeshLODModel& LODModel = Merged->GetImportedModel()->LODModels[0];
	ASSERT_EQ(LODModel.Sections.Num(), 2);
	// Six vertices are the two copies of Body's triangle, three are Head's.
	EXPECT_EQ(LODModel.Sections[0].SoftVertices.Num(), 6);
	EXPECT_EQ(LODModel.Sections[1].SoftVertices.Num(), 3);
	Merged->Build();
	EXPECT_TRUE(Merged->HasBeenBuilt());
}

TEST_F(FSkeletalMeshMergeExportTest, NothingTheMergeLentOutlivesItOnceTheMergedMeshIsDropped)
{
	USkeletalMesh* Body = MakeProjectMesh(TEXT("SK_Body"), BodyBones, {MakeMaterial(TEXT("M_Skin"))}, 0.0f);
	USkeletalMesh* Head = MakeProjectMesh(TEXT("SK_Head"), HeadBones, {MakeMaterial(TEXT("M_Hair"))}, 100.0f);
	// Counts every live USkeleton, before the merge and after a collection.
	const auto CountSkeletons = [] {
		int32 Count = 0;
		for (TObjectIterator<USkeleton> It; It; ++It)
		{
			++Count;
		}
		return Count;
	};
	const int32 Before = CountSkeletons();
	// The merged mesh is not held, so the collection may reclaim it and anything only it refers
	// to; the skeleton count must return to its value before the merge while Body keeps its
	// skeleton.
	ASSERT_NE(Merge({Show(Body), Show(Head)}), nullptr);
	// Unlike TearDown, this collection keeps objects with the standard keep flags.
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_EQ(CountSkeletons(), Before);
	EXPECT_NE(Body->GetSkeleton(), nullptr);
}

TEST_F(FSkeletalMeshMergeExportTest, MeshesOfOneMaterialKeepTheirSectionsApart)
{
	UMaterial* Skin = MakeMaterial(TEXT("M_Skin"));
	USkeletalMesh* Body = MakeProjectMesh(TEXT("SK_Body"), BodyBones, {Skin}, 0.0f);
	USkeletalMesh* Head = MakeProjectMesh(TEXT("SK_Head"), HeadBones, {Skin}, 100.0f);
	// Sharing Skin does not join the two meshes' sections: each mesh keeps a section of its own,
	// unlike the copies of one mesh above.
	USkeletalMesh* Merged = Merge({Show(Body), Show(Head)});
	ASSERT_NE(Merged, nullptr);
	const FSkeletalMeshLODModel& LODModel = Merged->GetImportedModel()->LODModels[0];
	ASSERT_EQ(LODModel.Sections.Num(), 2);
	ExpectSameVertices(LODModel.Sections[0], Body, 0, "body");
	ExpectSameVertices(LODModel.Sections[1], Head, 0, "head");
	EXPECT_EQ(Body->GetMaterials()[0].MaterialInterface, Skin);
	EXPECT_EQ(Head->GetMaterials()[0].MaterialInterface, Skin);
}

TEST_F(FSkeletalMeshMergeExportTest, NullComponentsAndComponentsWithoutMeshAreSkipped)
{
	USkeletalMesh* Body = MakeProjectMesh(TEXT("SK_Body"), BodyBones, {MakeMaterial(TEXT("M_Skin"))}, 0.0f);
	USkeletalMesh* Head = MakeProjectMesh(TEXT("SK_Head"), HeadBones, {MakeMaterial(TEXT("M_Hair"))}, 100.0f);
	// A null entry and a component with no mesh are dropped; the two real meshes give the sections
	// in list order.
	USkeletalMesh* Merged = Merge({nullptr, Show(Body), Show(nullptr), Show(Head)});
	ASSERT_NE(Merged, nullptr);
	const FSkeletalMeshLODModel& LODModel = Merged->GetImportedModel()->LODModels[0];
	ASSERT_EQ(LODModel.Sections.Num(), 2);
	ExpectSameVertices(LODModel.Sections[0], Body, 0, "body");
	ExpectSameVertices(LODModel.Sections[1], Head, 0, "head");
}

TEST_F(FSkeletalMeshMergeExportTest, TheMetaHumanFlagDescribesTheMeshesSentOneOrMany)
{
	struct FCase
	{
		const char* What;
		bool bTwoMeshes;
		bool bMarkFirst;
		bool bExpected;
	};
	const FCase Cases[] = {
		{"one plain mesh", false, false, false},
		{"one MetaHuman mesh", false, true, true},
		{"two plain meshes", true, false, false},
		{"a MetaHuman mesh and a plain one", true, true, true},
	};
	for (const FCase& Case : Cases)
	{
		const FString Suffix = UTF8_TO_TCHAR(Case.What);
		USkeletalMesh* First =
			MakeProjectMesh(*(TEXT("SK_First ") + Suffix).Replace(TEXT(" "), TEXT("_")), BodyBones, {nullptr}, 0.0f);
		if (Case.bMarkFirst)
		{
			MarkMetaHuman(First);
		}
		TArray<USkeletalMeshComponent*> Components = {Show(First)};
		if (Case.bTwoMeshes)
		{
			Components.Add(Show(MakeProjectMesh(
				*(TEXT("SK_Second_") + Suffix).Replace(TEXT(" "), TEXT("_")), HeadBones, {nullptr}, 50.0f)));
		}
		// bMetaHuman is a fixture member, so it is reset or one case's result would carry into the
		// next.
		bMetaHuman = false;
		USkeletalMesh* Result = Merge(Components);
		EXPECT_EQ(bMetaHuman, Case.bExpected) << Case.What;
		if (!Case.bTwoMeshes)
		{
			// With one mesh the mesh itself comes back, yet the flag is still expected to describe
			// it.
			EXPECT_EQ(Result, First) << Case.What;
		}
	}
}

TEST_F(FSkeletalMeshMergeExportTest, FewerThanTwoComponentsWarnAndMergeNothing)
{
	USkeletalMesh* Body = MakeProjectMesh(TEXT("SK_Body"), BodyBones, {MakeMaterial(TEXT("M_Skin"))}, 0.0f);
	const FSnapshot Before = Snapshot(Body);
	EXPECT_EQ(Merge({}), nullptr);
	// An empty list gives null and a single mesh gives Body itself; each call logs the same
	// warning, so two lines are expected.
	EXPECT_EQ(Merge({Show(Body)}), Body);
	const TArray<FString> Expected = {TEXT("Must provide multiple valid Skeletal Meshes in order to perform a merge."),
		TEXT("Must provide multiple valid Skeletal Meshes in order to perform a merge.")};
	EXPECT_EQ(Warnings(), Expected);
	ExpectUnchanged(Before, Body);
	EXPECT_EQ(Body->GetImportedModel()->LODModels.Num(), 1);
}

TEST_F(FSkeletalMeshMergeExportTest, AFailedMergeWarnsAndGivesTheMeshesBack)
{
	USkeletalMesh* Body = MakeProjectMesh(TEXT("SK_Body"), BodyBones, {MakeMaterial(TEXT("M_Skin"))}, 0.0f);
	USkeletalMesh* Other =
		MakeProjectMesh(TEXT("SK_Other"), {{TEXT("Pelvis"), INDEX_NONE}}, {MakeMaterial(TEXT("M_Other"))}, 0.0f);
	const FSnapshot BodyBefore = Snapshot(Body);
	const FSnapshot OtherBefore = Snapshot(Other);
	EXPECT_EQ(Merge({Show(Body), Show(Other)}), nullptr);
	EXPECT_EQ(Warnings(), TArray<FString>({TEXT("Merge failed!")}));
	ExpectUnchanged(BodyBefore, Body);
	// A failed merge must still leave both meshes with their skeletons and slots as before.
	ExpectUnchanged(OtherBefore, Other);
}

TEST_F(FSkeletalMeshMergeExportTest, ABaseSkeletonBecomesTheMergedMeshsSkeleton)
{
	USkeletalMesh* Body = MakeProjectMesh(TEXT("SK_Body"), BodyBones, {MakeMaterial(TEXT("M_Skin"))}, 0.0f);
	USkeletalMesh* Head = MakeProjectMesh(TEXT("SK_Head"), HeadBones, {MakeMaterial(TEXT("M_Hair"))}, 100.0f);
	// Head's skeleton already has all three bones of the pair and is handed in as the base.
	USkeleton* Base = Head->GetSkeleton();
	USkeletalMesh* Merged = Merge({Show(Body), Show(Head)}, Base);
	ASSERT_NE(Merged, nullptr);
	EXPECT_EQ(Merged->GetSkeleton(), Base);
	EXPECT_EQ(Merged->GetRefSkeleton().GetNum(), 3);
}
} // namespace
