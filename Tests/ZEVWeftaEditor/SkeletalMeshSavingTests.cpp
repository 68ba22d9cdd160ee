// Copyright ZEV. All Rights Reserved.

// The skeletal mesh save step shared by the skeletal mesh and animation saves: the sample avatar
// lands with a skeleton, materials, subsurface profile and texture of its own, and odd material
// lists leave the mesh whole and free of preview objects.

#include "Animation/Skeleton.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/SubsurfaceProfile.h"
#include "Materials/MaterialInstance.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorSaving.h"
#include "WeftaSampleScene.h"

#include "SkeletalMeshTestUtils.h"

#include <ostream>
#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
namespace
{
using namespace UE::ZEVWeftaEditor::Saving;

// Fixture for saving: each test starts from the sample avatar built as "Avatar" into Data, and
// tests save that built mesh under /Game/Out, then compare the result with the in-memory original.
class FSkeletalMeshSavingTest : public FSkeletalMeshTest
{
protected:
	void SetUp() override
	{
		FSkeletalMeshTest::SetUp();
		// A failed ASSERT here ends the test before its body runs, and the material-list cases
		// index the slot materials as 0 and 1, so exactly two slots are required.
		ASSERT_TRUE(Build(ZevWeftaSample::BuildSampleAvatar(), TEXT("Avatar")));
		ASSERT_NE(Data.SkeletalMesh, nullptr);
		for (const FSkeletalMaterial& Slot : Data.SkeletalMesh->GetMaterials())
		{
			// Keeps the built mesh's own slot materials in slot order so a test can pass them to
			// the save and later check that the original mesh still holds them.
			SlotMaterials.Add(Slot.MaterialInterface);
		}
		ASSERT_EQ(SlotMaterials.Num(), 2);
	}

	// Saves the fixture's mesh with the given material list, using "Avatar" and "Avatar_Skeleton"
	// as asset names; the expected paths below show the mesh and skeleton landing in /Game/Out and
	// the materials, profile and texture under /Game/Out/Avatar.
	USkeletalMesh* Save(TConstArrayView<UMaterialInterface*> Materials)
	{
		return SaveSkeletalMeshWithSkeleton(Data.SkeletalMesh, Materials, TEXT("/Game/Out"), TEXT("Avatar"),
			TEXT("Avatar_Skeleton"), TEXT("/Game/Out/Avatar"));
	}

	// A null object prints as "null", so expected slot lists can spell out an empty slot, as the
	// "AnEmptyEntry" and "FewerMaterialsThanSlots" cases do.
	static std::string PathOf(const UObject* Object)
	{
		return ToUtf8(Object ? Object->GetPathName() : FString(TEXT("null")));
	}

	// Substring match over every captured line of any verbosity, unlike GetProblemLines, which
	// keeps only warnings and errors.
	bool Logged(const TCHAR* Text) const
	{
		for (const ZevWeftaCoreTests::FLogCapture::FLine& Line : Log.GetLines())
		{
			if (Line.Text.Contains(Text))
			{
				return true;
			}
		}
		return false;
	}

	// The built mesh's slot materials, filled in SetUp; always two entries once SetUp passes.
	TArray<UMaterialInterface*> SlotMaterials;
};

TEST_F(FSkeletalMeshSavingTest, TheAvatarGetsASkeletonMaterialsProfileAndTextureOfItsOwn)
{
	USkeletalMesh* Mesh = Save(SlotMaterials);

	ASSERT_NE(Mesh, nullptr);
	// Paths take the form Package.Object, so an asset named Avatar in package /Game/Out/Avatar
	// reads "/Game/Out/Avatar.Avatar".
	EXPECT_EQ(PathOf(Mesh), "/Game/Out/Avatar.Avatar");
	USkeleton* Skeleton = Mesh->GetSkeleton();
	EXPECT_EQ(PathOf(Skeleton), "/Game/Out/Avatar_Skeleton.Avatar_Skeleton");
	// PathOf runs before this null check because it prints a null skeleton as "null" instead of
	// dereferencing it.
	ASSERT_NE(Skeleton, nullptr);
	// The saved skeleton previews the saved mesh, not the in-memory mesh it was copied from.
	EXPECT_EQ(Skeleton->GetPreviewMesh(), Mesh);
	EXPECT_EQ(Skeleton->GetReferenceSkeleton().GetNum(), Data.Skeleton->GetReferenceSkeleton().GetNum());
	EXPECT_TRUE(Mesh->HasBeenBuilt());
	// One inverse reference matrix per bone shows the saved mesh went through a build rather than
	// being a bare copy.
	EXPECT_EQ(Mesh->GetRefBasesInvMatrix().Num(), Mesh->GetRefSkeleton().GetNum());
	// The mesh and the skeleton each get the same three checks: public and standalone flags, a
	// dirty package, and an entry in the asset registry.
	for (const UObject* Asset : {static_cast<const UObject*>(Mesh), static_cast<const UObject*>(Skeleton)})
	{
		EXPECT_TRUE(Asset->HasAllFlags(RF_Public | RF_Standalone)) << PathOf(Asset);
		EXPECT_TRUE(Asset->GetPackage()->IsDirty()) << PathOf(Asset);
		EXPECT_TRUE(IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(Asset)).IsValid())
			<< PathOf(Asset);
	}

	const TArray<FSkeletalMaterial>& Slots = Mesh->GetMaterials();
	ASSERT_EQ(Slots.Num(), 2);
	std::vector<std::string> SlotPaths;
	for (const FSkeletalMaterial& Slot : Slots)
	{
		SlotPaths.push_back(PathOf(Slot.MaterialInterface));
	}
	// Both slots point at new material instances under /Game/Out/Avatar rather than at the
	// materials of the in-memory mesh.
	EXPECT_EQ(SlotPaths,
		(std::vector<std::string>{"/Game/Out/Avatar/MI_Avatar_Skin_Skin_10.MI_Avatar_Skin_Skin_10",
			"/Game/Out/Avatar/MI_Avatar_Shorts_Matte_11.MI_Avatar_Shorts_Matte_11"}));
	const UMaterialInstance* Skin = Cast<UMaterialInstance>(Slots[0].MaterialInterface);
	ASSERT_NE(Skin, nullptr);
	// The skin instance carries its own subsurface profile, named SSP_ followed by the instance
	// name and saved in the same folder.
	EXPECT_EQ(PathOf(Skin->GetSubsurfaceProfile_Internal()),
		"/Game/Out/Avatar/SSP_MI_Avatar_Skin_Skin_10.SSP_MI_Avatar_Skin_Skin_10");
	// The skin's only texture parameter points at a texture saved alongside, not at the in-memory
	// texture.
	ASSERT_EQ(Skin->TextureParameterValues.Num(), 1);
	EXPECT_EQ(PathOf(Skin->TextureParameterValues[0].ParameterValue), "/Game/Out/Avatar/T_Avatar_10.T_Avatar_10");

	// The preview keeps its own mesh and skeleton.
	EXPECT_EQ(Data.SkeletalMesh->GetSkeleton(), Data.Skeleton);
	EXPECT_EQ(Data.Skeleton->GetPreviewMesh(), Data.SkeletalMesh);
	// Slot 0 of the in-memory mesh still holds the material recorded in SetUp, so saving does not
	// rewrite the source mesh's slots.
	EXPECT_EQ(Data.SkeletalMesh->GetMaterials()[0].MaterialInterface, SlotMaterials[0]);
}

// One material list handed to the save, the slot paths the saved mesh must end with, and a
// fragment one log line must contain.
struct FMaterialListCase
{
	std::string Label;
	/** Indices into the avatar's slot materials; -1 for an empty entry. */
	std::vector<int32> Entries;
	std::vector<std::string> ExpectedSlots;
	// Matched as a substring against every log line by Logged.
	const TCHAR* ExpectedLog;
};

// Lets the test framework print a failing case by its label.
void PrintTo(const FMaterialListCase& Case, std::ostream* Os)
{
	*Os << Case.Label;
}

class FSkeletalMeshMaterialListTest : public FSkeletalMeshSavingTest,
									  public testing::WithParamInterface<FMaterialListCase>
{
};

// Entries become materials in order, with -1 giving nullptr; for example {-1, 1} yields {nullptr,
// SlotMaterials[1]}.
TEST_P(FSkeletalMeshMaterialListTest, TheMeshIsSavedAndNoSlotPointsIntoThePreview)
{
	const FMaterialListCase& Case = GetParam();
	TArray<UMaterialInterface*> Materials;
	for (const int32 Entry : Case.Entries)
	{
		Materials.Add(Entry < 0 ? nullptr : SlotMaterials[Entry]);
	}

	USkeletalMesh* Mesh = Save(Materials);

	ASSERT_NE(Mesh, nullptr);
	EXPECT_TRUE(Mesh->HasBeenBuilt());
	std::vector<std::string> SlotPaths;
	for (const FSkeletalMaterial& Slot : Mesh->GetMaterials())
	{
		SlotPaths.push_back(PathOf(Slot.MaterialInterface));
	}
	// The saved mesh keeps two slots in every case: entries past the second are ignored and
	// missing ones leave a null slot.
	EXPECT_EQ(SlotPaths, Case.ExpectedSlots);
	EXPECT_TRUE(Logged(Case.ExpectedLog)) << ToUtf8(Case.ExpectedLog);
}

// Three entries for two slots keep the first two; a null first entry leaves slot 0 null; a single
// entry leaves slot 1 null.
INSTANTIATE_TEST_SUITE_P(Lists, FSkeletalMeshMaterialListTest,
	testing::Values(FMaterialListCase{"MoreMaterialsThanSlots", {0, 1, 1},
						{"/Game/Out/Avatar/MI_Avatar_Skin_Skin_10.MI_Avatar_Skin_Skin_10",
							"/Game/Out/Avatar/MI_Avatar_Shorts_Matte_11.MI_Avatar_Shorts_Matte_11"},
						TEXT("past the last slot are not used")},
		FMaterialListCase{"AnEmptyEntry", {-1, 1},
			{"null", "/Game/Out/Avatar/MI_Avatar_Shorts_Matte_11.MI_Avatar_Shorts_Matte_11"},
			TEXT("empty material slot")},
		FMaterialListCase{"FewerMaterialsThanSlots", {0},
			{"/Game/Out/Avatar/MI_Avatar_Skin_Skin_10.MI_Avatar_Skin_Skin_10", "null"}, TEXT("is left empty")}),
	[](const testing::TestParamInfo<FMaterialListCase>& Info) {
	// The label becomes the test name suffix, so it must stay a valid identifier.
	return Info.param.Label;
});

// Clearing the skeleton of the in-memory mesh makes the save take its skeleton-less path.
TEST_F(FSkeletalMeshSavingTest, AMeshWithoutSkeletonIsSavedWithoutOne)
{
	Data.SkeletalMesh->SetSkeleton(nullptr);

	USkeletalMesh* Mesh = Save(SlotMaterials);

	ASSERT_NE(Mesh, nullptr);
	EXPECT_EQ(Mesh->GetSkeleton(), nullptr);
	// No package with the skeleton's path exists afterwards, so no skeleton was created at all.
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Out/Avatar_Skeleton")), nullptr);
	EXPECT_TRUE(Logged(TEXT("has no skeleton")));
}
} // namespace
} // namespace ZEVWeftaEditorTests
