// Copyright ZEV. All Rights Reserved.

// The material copy rule every save flow shares: where a material, its subsurface profile and its
// textures land, that a shared texture is copied once, and what an empty slot or a name held by an
// asset in use does.

#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/SubsurfaceProfile.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "Utils/ZEVWeftaEditorSaving.h"

#include "MaterialTestUtils.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using namespace UE::ZEVWeftaEditor::Saving;
using ZevWeftaCore::Material;
using ZevWeftaCore::MaterialChannel;
using ZevWeftaCore::MaterialType;

// The destination folder; every copy below is expected at a path under it.
const TCHAR* const Folder = TEXT("/Game/Out/Shirt");

class FMaterialSavingTest : public FMaterialTest
{
protected:
	/** A texture of the mesh's set under Key, named as the texture builder names it. */
	UTexture2D* AddNamedTexture(uint32 Key)
	{
		// Named T_DynamicMesh_<Key>; the saved copy keeps that name inside the folder.
		UTexture2D* Texture =
			NewObject<UTexture2D>(GetTransientPackage(), *FString::Printf(TEXT("T_DynamicMesh_%u"), Key));
		// Registered under Key in the fixture's texture set, from which the material builder takes
		// each channel's map.
		Textures.Add(Key, Texture);
		return Texture;
	}

	/** A material "MI_<Name>_<Type>_<Id>" whose base colour (and, when given, normal) maps use the keys. */
	UMaterialInterface* MakeMaterial(
		const char* Name, MaterialType Type, int32 Id, int32 BaseColorKey, int32 NormalKey = -1)
	{
		Material Mat;
		Mat.Id = Id;
		Mat.Name = Name;
		Mat.Type = Type;
		// Every material gets the same subsurface values; the skin tests compare the copied
		// profile's settings with the preview's.
		Mat.SSSMix = 0.4f;
		Mat.SSSColor1 = {0.8f, 0.5f, 0.4f};
		Mat.Channels[MaterialChannel::BaseColor].ImageKey = BaseColorKey;
		// A NormalKey of -1 leaves the normal channel without a map; a BaseColorKey of -1 does the
		// same for base colour.
		if (NormalKey >= 0)
		{
			Mat.Channels[MaterialChannel::Normal].ImageKey = NormalKey;
		}
		UMaterialInterface* Result = CreateMaterial(Mat);
		EXPECT_NE(Result, nullptr);
		return Result;
	}

	/** The textures an instance overrides, by parameter name. */
	static TMap<FString, UTexture*> OverriddenTextures(const UMaterialInstance& Instance)
	{
		// Null texture values are left out, so the count is the number of maps actually bound.
		TMap<FString, UTexture*> Result;
		for (const FTextureParameterValue& Entry : Instance.TextureParameterValues)
		{
			if (Entry.ParameterValue)
			{
				Result.Add(Entry.ParameterInfo.Name.ToString(), Entry.ParameterValue);
			}
		}
		return Result;
	}

	// A null object prints as "null", so a failed path comparison still shows text.
	static FString PathOf(const UObject* Object) { return Object ? Object->GetPathName() : FString(TEXT("null")); }

	// A saved asset here is public and standalone, not transient, in a dirty package, and found in
	// the asset registry by its path.
	static bool IsSavedAsset(const UObject* Object)
	{
		return Object && Object->HasAllFlags(RF_Public | RF_Standalone) && !Object->HasAnyFlags(RF_Transient) &&
			Object->GetPackage()->IsDirty() &&
			IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(Object)).IsValid();
	}
};

// The copy goes to Folder/MI_Wool_Matte_7 and its texture to Folder/T_DynamicMesh_12. The copy
// points at the texture copy, while the preview keeps the original texture and its outer.
TEST_F(FMaterialSavingTest, AMaterialAndItsTextureLandInTheMeshFolderUnderTheirOwnNames)
{
	UTexture2D* Texture = AddNamedTexture(12);
	UMaterialInterface* Source = MakeMaterial("Wool", MaterialType::Matte, 7, 12);
	ASSERT_EQ(Source->GetName(), TEXT("MI_Wool_Matte_7"));

	FSavedTextures SavedTextures;
	UMaterialInterface* Copy = SaveMaterialCopy(Source, Folder, ESubsurfaceProfileCopy::Copy, SavedTextures);

	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(ToUtf8(PathOf(Copy)), "/Game/Out/Shirt/MI_Wool_Matte_7.MI_Wool_Matte_7");
	EXPECT_TRUE(IsSavedAsset(Copy));
	// FSavedTextures maps each source texture to its saved copy.
	const UTexture* const* TextureCopy = SavedTextures.Find(Texture);
	ASSERT_NE(TextureCopy, nullptr);
	EXPECT_EQ(ToUtf8(PathOf(*TextureCopy)), "/Game/Out/Shirt/T_DynamicMesh_12.T_DynamicMesh_12");
	EXPECT_TRUE(IsSavedAsset(*TextureCopy));

	const TMap<FString, UTexture*> CopyTextures = OverriddenTextures(*CastChecked<UMaterialInstance>(Copy));
	ASSERT_EQ(CopyTextures.Num(), 1);
	EXPECT_EQ(CopyTextures.begin()->Value, *TextureCopy);
	// The preview keeps its own objects.
	const TMap<FString, UTexture*> SourceTextures = OverriddenTextures(*CastChecked<UMaterialInstance>(Source));
	ASSERT_EQ(SourceTextures.Num(), 1);
	EXPECT_EQ(SourceTextures.begin()->Value, Texture);
	EXPECT_EQ(Source->GetOuter(), Package);
}

// Texture 12 is the base colour of the first material and the normal of the second.
TEST_F(FMaterialSavingTest, ATextureSharedByTwoMaterialsIsCopiedOnce)
{
	UTexture2D* Shared = AddNamedTexture(12);
	AddNamedTexture(13);
	UMaterialInterface* First = MakeMaterial("Wool", MaterialType::Matte, 7, 12);
	UMaterialInterface* Second = MakeMaterial("Lining", MaterialType::Silk, 8, 13, 12);

	FSavedTextures SavedTextures;
	UMaterialInterface* FirstCopy = SaveMaterialCopy(First, Folder, ESubsurfaceProfileCopy::Copy, SavedTextures);
	ASSERT_NE(FirstCopy, nullptr);
	UTexture* SharedCopy = SavedTextures.FindRef(Shared);
	ASSERT_NE(SharedCopy, nullptr);
	// A second copy of the texture would take the place of this one and lose the mark.
	SharedCopy->LODGroup = TEXTUREGROUP_Character;
	// The same FSavedTextures is passed again, so texture 12's copy from the first save can be
	// found here.
	UMaterialInterface* SecondCopy = SaveMaterialCopy(Second, Folder, ESubsurfaceProfileCopy::Copy, SavedTextures);
	ASSERT_NE(SecondCopy, nullptr);

	EXPECT_EQ(SharedCopy->LODGroup, TEXTUREGROUP_Character);
	EXPECT_EQ(ToUtf8(PathOf(SharedCopy)), "/Game/Out/Shirt/T_DynamicMesh_12.T_DynamicMesh_12");
	const TMap<FString, UTexture*> FirstTextures = OverriddenTextures(*CastChecked<UMaterialInstance>(FirstCopy));
	const TMap<FString, UTexture*> SecondTextures = OverriddenTextures(*CastChecked<UMaterialInstance>(SecondCopy));
	ASSERT_EQ(FirstTextures.Num(), 1);
	// The second material binds 13 as base colour and 12 as normal: two maps, exactly one of them
	// the shared copy.
	ASSERT_EQ(SecondTextures.Num(), 2);
	EXPECT_EQ(FirstTextures.begin()->Value, SharedCopy);
	int32 SecondUsesOfShared = 0;
	for (const TPair<FString, UTexture*>& Pair : SecondTextures)
	{
		EXPECT_TRUE(Pair.Value->GetPackage()->GetName().StartsWith(TEXT("/Game/Out/Shirt/"))) << ToUtf8(Pair.Key);
		SecondUsesOfShared += Pair.Value == SharedCopy ? 1 : 0;
	}
	EXPECT_EQ(SecondUsesOfShared, 1);
}

// SaveMaterialCopies starts a fresh cache on each call. The second save therefore copies the
// texture again: it carries the later UI group, and the Character mark on the first copy is gone.
TEST_F(FMaterialSavingTest, EachSaveOfManyMaterialsCopiesItsTexturesAfresh)
{
	UTexture2D* Shared = AddNamedTexture(12);
	UMaterialInterface* Wool = MakeMaterial("Wool", MaterialType::Matte, 7, 12);
	const TArray<UMaterialInterface*> Sources{Wool};
	const TArray<UMaterialInterface*> First = SaveMaterialCopies(Sources, Folder, ESubsurfaceProfileCopy::Copy);
	ASSERT_NE(First[0], nullptr);
	UTexture* FirstTexture = OverriddenTextures(*CastChecked<UMaterialInstance>(First[0])).begin()->Value;
	FirstTexture->LODGroup = TEXTUREGROUP_Character;

	// The texture builder's later change reaches the next save: no cache outlives its call.
	Shared->LODGroup = TEXTUREGROUP_UI;
	const TArray<UMaterialInterface*> Second = SaveMaterialCopies(Sources, Folder, ESubsurfaceProfileCopy::Copy);

	ASSERT_NE(Second[0], nullptr);
	UTexture* SecondTexture = OverriddenTextures(*CastChecked<UMaterialInstance>(Second[0])).begin()->Value;
	EXPECT_EQ(SecondTexture->LODGroup, TEXTUREGROUP_UI);
}

// The profile is saved as SSP_ plus the material's name in the same folder, with the preview's
// settings. The preview keeps its own profile.
TEST_F(FMaterialSavingTest, ASkinBringsItsSubsurfaceProfileAlongAsSSPAndTheMaterialName)
{
	UMaterialInterface* Skin = MakeMaterial("Skin", MaterialType::Skin, 2, -1);
	ASSERT_EQ(Skin->GetName(), TEXT("MI_Skin_Skin_2"));
	USubsurfaceProfile* SourceProfile = Skin->GetSubsurfaceProfile_Internal();
	ASSERT_NE(SourceProfile, nullptr);

	FSavedTextures SavedTextures;
	UMaterialInterface* Copy = SaveMaterialCopy(Skin, Folder, ESubsurfaceProfileCopy::Copy, SavedTextures);

	ASSERT_NE(Copy, nullptr);
	USubsurfaceProfile* Profile = Copy->GetSubsurfaceProfile_Internal();
	ASSERT_NE(Profile, nullptr);
	EXPECT_EQ(ToUtf8(PathOf(Profile)), "/Game/Out/Shirt/SSP_MI_Skin_Skin_2.SSP_MI_Skin_Skin_2");
	EXPECT_TRUE(IsSavedAsset(Profile));
	EXPECT_EQ(Profile->Settings.LobeMix, SourceProfile->Settings.LobeMix);
	EXPECT_EQ(Profile->Settings.SurfaceAlbedo, SourceProfile->Settings.SurfaceAlbedo);
	EXPECT_EQ(Skin->GetSubsurfaceProfile_Internal(), SourceProfile);
}

// With Keep, the copy shares the preview's profile and no SSP package is created.
TEST_F(FMaterialSavingTest, WithoutTheProfileStepTheCopyKeepsThePreviewsProfile)
{
	UMaterialInterface* Skin = MakeMaterial("Skin", MaterialType::Skin, 2, -1);
	USubsurfaceProfile* SourceProfile = Skin->GetSubsurfaceProfile_Internal();

	FSavedTextures SavedTextures;
	UMaterialInterface* Copy = SaveMaterialCopy(Skin, Folder, ESubsurfaceProfileCopy::Keep, SavedTextures);

	ASSERT_NE(Copy, nullptr);
	EXPECT_EQ(Copy->GetSubsurfaceProfile_Internal(), SourceProfile);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Out/Shirt/SSP_MI_Skin_Skin_2")), nullptr);
}

// The null slot yields null at the same index and a log line containing "empty material slot"; the
// later slot is still saved.
TEST_F(FMaterialSavingTest, AnEmptySlotGivesAnEmptyEntryAndALogLineAndTheOthersAreStillSaved)
{
	AddNamedTexture(12);
	UMaterialInterface* Wool = MakeMaterial("Wool", MaterialType::Matte, 7, 12);

	const TArray<UMaterialInterface*> Copies =
		SaveMaterialCopies(TArray<UMaterialInterface*>{nullptr, Wool}, Folder, ESubsurfaceProfileCopy::Copy);

	ASSERT_EQ(Copies.Num(), 2);
	EXPECT_EQ(Copies[0], nullptr);
	EXPECT_EQ(ToUtf8(PathOf(Copies[1])), "/Game/Out/Shirt/MI_Wool_Matte_7.MI_Wool_Matte_7");
	bool bLogged = false;
	for (const ZevWeftaCoreTests::FLogCapture::FLine& Line : Log.GetLines())
	{
		bLogged |= Line.Text.Contains(TEXT("empty material slot"));
	}
	EXPECT_TRUE(bLogged);
}

// The second save takes the same path, and its package holds one object, so the earlier copy was
// replaced rather than joined by a second one.
TEST_F(FMaterialSavingTest, SavingAgainReplacesTheEarlierCopiesInPlace)
{
	AddNamedTexture(12);
	UMaterialInterface* Wool = MakeMaterial("Wool", MaterialType::Matte, 7, 12);
	const TArray<UMaterialInterface*> First =
		SaveMaterialCopies(TArray<UMaterialInterface*>{Wool}, Folder, ESubsurfaceProfileCopy::Copy);
	ASSERT_NE(First[0], nullptr);
	const TWeakObjectPtr<UMaterialInterface> FirstCopy = First[0];

	const TArray<UMaterialInterface*> Second =
		SaveMaterialCopies(TArray<UMaterialInterface*>{Wool}, Folder, ESubsurfaceProfileCopy::Copy);

	ASSERT_NE(Second[0], nullptr);
	EXPECT_EQ(PathOf(Second[0]), PathOf(FirstCopy.Get()));
	TArray<UObject*> InPackage;
	GetObjectsWithOuter(Second[0]->GetPackage(), InPackage, false);
	EXPECT_EQ(InPackage.Num(), 1);
}

// A rooted instance holds a texture that already has the material's name in the target package.
// The save returns null, leaves the texture where it was, and logs "still in use".
TEST_F(FMaterialSavingTest, ANameHeldByAnotherAssetInUseSkipsThatMaterialWithALogLine)
{
	UMaterialInterface* Wool = MakeMaterial("Wool", MaterialType::Matte, 7, -1);
	// A texture that happens to carry the material's name, kept alive by an instance in use.
	UPackage* Held = CreatePackage(TEXT("/Game/Out/Shirt/MI_Wool_Matte_7"));
	UTexture2D* Blocker = NewObject<UTexture2D>(Held, TEXT("MI_Wool_Matte_7"), RF_Public | RF_Standalone);
	UMaterialInstanceConstant* User = NewObject<UMaterialInstanceConstant>(GetTransientPackage());
	FTextureParameterValue Use;
	Use.ParameterInfo = FMaterialParameterInfo(TEXT("Held"));
	Use.ParameterValue = Blocker;
	User->TextureParameterValues.Add(Use);
	// Rooting keeps the blocker referenced throughout the save; it is unrooted at the end so
	// garbage collection can reclaim both objects.
	User->AddToRoot();

	FSavedTextures SavedTextures;
	UMaterialInterface* Copy = SaveMaterialCopy(Wool, Folder, ESubsurfaceProfileCopy::Copy, SavedTextures);

	EXPECT_EQ(Copy, nullptr);
	EXPECT_EQ(FindObject<UObject>(Held, TEXT("MI_Wool_Matte_7")), Blocker);
	bool bLogged = false;
	for (const ZevWeftaCoreTests::FLogCapture::FLine& Line : Log.GetLines())
	{
		bLogged |= Line.Text.Contains(TEXT("still in use"));
	}
	EXPECT_TRUE(bLogged);
	User->RemoveFromRoot();
}
} // namespace
} // namespace ZEVWeftaEditorTests
