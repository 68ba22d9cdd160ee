// Copyright ZEV. All Rights Reserved.

// Saving what the preview shows: the garment as a static mesh with its materials, textures and
// fur, the avatar as a static mesh in its reference pose or as a skeletal mesh with a skeleton of
// its own, a component's materials alone, and components that give nothing to save.

#include "Animation/Skeleton.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/StaticMesh.h"
#include "Engine/SubsurfaceProfile.h"
#include "Materials/MaterialInstanceConstant.h"
#include "PhysicsEngine/BodySetup.h"
#include "Rendering/SkeletalMeshLODModel.h"
#include "Rendering/SkeletalMeshModel.h"
#include "StaticMeshResources.h"
#include "Templates/Casts.h"
#include "UObject/UObjectHash.h"

#include "MaterialTestUtils.h"
#include "MeshSavingTestUtils.h"

#include <ostream>
#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
namespace
{
std::string PathOf(const UObject* Object)
{
	// Prints null objects as "null", so failure messages never dereference them.
	return ToUtf8(Object ? Object->GetPathName() : FString(TEXT("null")));
}

template <typename T>
T* FindAsset(const TCHAR* PackageName, const TCHAR* Name)
{
	// Searches only loaded packages: the result is null when the package is not in memory or holds
	// no object of that name and class.
	UPackage* Found = FindPackage(nullptr, PackageName);
	return Found ? FindObject<T>(Found, Name) : nullptr;
}

bool IsSavedAsset(const UObject* Object)
{
	// An object counts as saved when it is a public standalone asset, is not transient, sits in a
	// package marked dirty and is known to the asset registry; nothing here reads a file on disk.
	return Object && Object->HasAllFlags(RF_Public | RF_Standalone) && !Object->HasAnyFlags(RF_Transient) &&
		Object->GetPackage()->IsDirty() &&
		IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(Object)).IsValid();
}

class FMeshSavingTest : public FMaterialTest
{
protected:
	void SetUp() override
	{
		// The base SetUp runs first, since building the preview needs its mounts, package and
		// config; a failed ASSERT here skips the test body.
		FMaterialTest::SetUp();
		Preview.Build();
		ASSERT_NE(Preview.GarmentData.DynamicMesh, nullptr);
		ASSERT_NE(Preview.AvatarData.SkeletalMesh, nullptr);
	}

	bool Logged(const TCHAR* Text) const
	{
		// Matches a substring of any captured line, whatever its verbosity.
		for (const ZevWeftaCoreTests::FLogCapture::FLine& Line : Log.GetLines())
		{
			if (Line.Text.Contains(Text))
			{
				return true;
			}
		}
		return false;
	}

	FSamplePreview Preview;
};

TEST_F(FMeshSavingTest, TheGarmentLandsUnderItsPathWithMaterialsTexturesAndFur)
{
	ZEVEditorUtils::SaveAsStaticMesh(TEXT("/Game/Out"), TEXT("Shirt"), {Preview.Garment});

	const UStaticMesh* Mesh = FindAsset<UStaticMesh>(TEXT("/Game/Out/Shirt"), TEXT("Shirt"));
	ASSERT_NE(Mesh, nullptr);
	EXPECT_TRUE(IsSavedAsset(Mesh));
	// Expects lightmap resolution 64 on UV channel 1, a body setup for collision, and one LOD with
	// the dynamic mesh's triangle count.
	EXPECT_EQ(Mesh->GetLightMapResolution(), 64);
	EXPECT_EQ(Mesh->GetLightMapCoordinateIndex(), 1);
	EXPECT_NE(Mesh->GetBodySetup(), nullptr);
	ASSERT_EQ(Mesh->GetNumLODs(), 1);
	EXPECT_EQ(
		Mesh->GetRenderData()->LODResources[0].GetNumTriangles(), Preview.GarmentData.DynamicMesh->TriangleCount());

	// One slot per material of the component, each holding its copy beside the mesh, unnamed.
	const TArray<FStaticMaterial>& Slots = Mesh->GetStaticMaterials();
	ASSERT_EQ(Slots.Num(), Preview.Garment->GetNumMaterials());
	int32 TextureCopies = 0;
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		const UMaterialInterface* Copy = Slots[Index].MaterialInterface;
		const UMaterialInterface* Source = Preview.Garment->GetMaterial(Index);
		ASSERT_NE(Copy, nullptr) << Index;
		// Each copy gets its own package in a folder named after the mesh: a source named M
		// becomes /Game/Out/Shirt/M.M.
		EXPECT_EQ(PathOf(Copy), ToUtf8(TEXT("/Game/Out/Shirt/") + Source->GetName() + TEXT(".") + Source->GetName()));
		EXPECT_TRUE(IsSavedAsset(Copy)) << PathOf(Copy);
		EXPECT_EQ(Slots[Index].MaterialSlotName, NAME_None);
		EXPECT_EQ(Slots[Index].ImportedMaterialSlotName, NAME_None);
		if (const UMaterialInstance* Instance = Cast<UMaterialInstance>(Copy))
		{
			for (const FTextureParameterValue& Entry : Instance->TextureParameterValues)
			{
				if (Entry.ParameterValue)
				{
					++TextureCopies;
					// Copied textures sit beside the materials and carry the prefix T_Shirt_.
					EXPECT_TRUE(PathOf(Entry.ParameterValue).starts_with("/Game/Out/Shirt/T_Shirt_"))
						<< PathOf(Entry.ParameterValue);
				}
			}
		}
	}
	// At least one texture must have been copied, or the loop above checked nothing.
	EXPECT_GT(TextureCopies, 0);

	ASSERT_FALSE(Preview.GarmentData.Grooms.IsEmpty());
	for (int32 Index = 0; Index < Preview.GarmentData.Grooms.Num(); ++Index)
	{
		const FString GroomName = FString::Printf(TEXT("ShirtGroomComponent%d"), Index);
		// Groom assets go directly under /Game/Out/, named as the mesh name joined to the
		// component name (for example ShirtGroomComponent0), not inside the mesh's folder.
		const UGroomAsset* Groom = FindAsset<UGroomAsset>(*(TEXT("/Game/Out/") + GroomName), *GroomName);
		ASSERT_NE(Groom, nullptr) << ToUtf8(GroomName);
		EXPECT_TRUE(IsSavedAsset(Groom));
		const UGroomAsset* Source = Preview.GarmentData.Grooms[Index];
		// The saved groom grows the same fur.
		const FHairDescriptionGroups& SavedStrands = Groom->GetHairDescriptionGroupsRef();
		const FHairDescriptionGroups& SourceStrands = Source->GetHairDescriptionGroupsRef();
		ASSERT_EQ(SavedStrands.HairGroups.Num(), SourceStrands.HairGroups.Num());
		for (int32 Group = 0; Group < SourceStrands.HairGroups.Num(); ++Group)
		{
			const FHairStrandsDatas& Saved = SavedStrands.HairGroups[Group].Strands;
			const FHairStrandsDatas& Original = SourceStrands.HairGroups[Group].Strands;
			EXPECT_GT(Original.GetNumPoints(), 0);
			EXPECT_EQ(Saved.GetNumCurves(), Original.GetNumCurves());
			// Point positions and curve offsets together determine every strand's shape, so equal
			// arrays mean the same fur.
			EXPECT_EQ(Saved.StrandsPoints.PointsPosition, Original.StrandsPoints.PointsPosition);
			EXPECT_EQ(Saved.StrandsCurves.CurvesOffset, Original.StrandsCurves.CurvesOffset);
		}
		ASSERT_EQ(Groom->GetHairGroupsMaterials().Num(), Source->GetHairGroupsMaterials().Num());
		for (int32 Entry = 0; Entry < Source->GetHairGroupsMaterials().Num(); ++Entry)
		{
			const FHairGroupsMaterial& Saved = Groom->GetHairGroupsMaterials()[Entry];
			const FHairGroupsMaterial& Original = Source->GetHairGroupsMaterials()[Entry];
			// Hair materials are copied into the mesh's folder with the mesh name as prefix, while
			// the sources stay in the transient package.
			const FString HairName = TEXT("Shirt") + Original.Material->GetName();
			EXPECT_EQ(PathOf(Saved.Material), ToUtf8(TEXT("/Game/Out/Shirt/") + HairName + TEXT(".") + HairName));
			EXPECT_TRUE(IsSavedAsset(Saved.Material));
			EXPECT_EQ(Saved.SlotName, Original.SlotName);
			EXPECT_EQ(Original.Material->GetPackage(), GetTransientPackage());
		}
	}
}

TEST_F(FMeshSavingTest, TheAvatarAsAStaticMeshIsItsReferencePoseWithItsSkinProfile)
{
	ZEVEditorUtils::SaveAsStaticMesh(TEXT("/Game/Out"), TEXT("Avatar"), {Preview.Avatar});

	const UStaticMesh* Mesh = FindAsset<UStaticMesh>(TEXT("/Game/Out/Avatar"), TEXT("Avatar"));
	ASSERT_NE(Mesh, nullptr);
	ASSERT_EQ(Mesh->GetNumLODs(), 1);
	const FSkeletalMeshLODModel& Model = Preview.AvatarData.SkeletalMesh->GetImportedModel()->LODModels[0];
	// ForceInit starts the box empty, so adding the soft vertices' positions yields the bind pose
	// bounds.
	FBox BindPose(ForceInit);
	uint32 Triangles = 0;
	for (const FSkelMeshSection& Section : Model.Sections)
	{
		Triangles += Section.NumTriangles;
		for (const FSoftSkinVertex& Vertex : Section.SoftVertices)
		{
			BindPose += FVector(Vertex.Position);
		}
	}
	EXPECT_EQ(Mesh->GetRenderData()->LODResources[0].GetNumTriangles(), static_cast<int32>(Triangles));
	const FBox Saved = Mesh->GetBoundingBox();
	// Bounds that match within 1e-3 show that the static mesh comes from the reference pose.
	EXPECT_TRUE(Saved.Min.Equals(BindPose.Min, 1.0e-3)) << ToUtf8(Saved.Min.ToString());
	EXPECT_TRUE(Saved.Max.Equals(BindPose.Max, 1.0e-3)) << ToUtf8(Saved.Max.ToString());

	const TArray<FStaticMaterial>& Slots = Mesh->GetStaticMaterials();
	ASSERT_EQ(Slots.Num(), 2);
	// Slot 0 holds the skin copy, and its subsurface profile is copied beside it as SSP_ plus the
	// material name.
	EXPECT_EQ(PathOf(Slots[0].MaterialInterface), "/Game/Out/Avatar/MI_Avatar_Skin_Skin_10.MI_Avatar_Skin_Skin_10");
	EXPECT_EQ(PathOf(Slots[0].MaterialInterface->GetSubsurfaceProfile_Internal()),
		"/Game/Out/Avatar/SSP_MI_Avatar_Skin_Skin_10.SSP_MI_Avatar_Skin_Skin_10");
	// The avatar's sections keep their materials: the skin slot draws as many triangles as the
	// skin sections hold.
	uint32 SkinTriangles = 0;
	for (const FSkelMeshSection& Section : Model.Sections)
	{
		// Triangles of sections using material 0 are summed on both sides; equal sums show that
		// triangles kept their slot.
		SkinTriangles += Section.MaterialIndex == 0 ? Section.NumTriangles : 0;
	}
	uint32 SavedSkinTriangles = 0;
	for (const FStaticMeshSection& Section : Mesh->GetRenderData()->LODResources[0].Sections)
	{
		SavedSkinTriangles += Section.MaterialIndex == 0 ? Section.NumTriangles : 0;
	}
	EXPECT_EQ(SavedSkinTriangles, SkinTriangles);
}

struct FOddComponentCase
{
	std::string Label;
	// Builds the component passed first; it may read the preview or ignore it.
	TFunction<USceneComponent*(const FSamplePreview&)> MakeComponent;
	// A substring the log must contain after saving.
	const TCHAR* ExpectedLog;
};

void PrintTo(const FOddComponentCase& Case, std::ostream* Os)
{
	*Os << Case.Label;
}

class FOddComponentTest : public FMeshSavingTest, public testing::WithParamInterface<FOddComponentCase>
{
};

TEST_P(FOddComponentTest, GivesAnEmptyMeshAndALogLineAndTheNextComponentIsStillSaved)
{
	USceneComponent* Odd = GetParam().MakeComponent(Preview);

	// The odd component comes first and the garment second, both under the name Odd, so saving
	// must carry on past the odd one.
	ZEVEditorUtils::SaveAsStaticMesh(TEXT("/Game/Out"), TEXT("Odd"), {Odd, Preview.Garment});

	const UStaticMesh* Mesh = FindAsset<UStaticMesh>(TEXT("/Game/Out/Odd"), TEXT("Odd"));
	ASSERT_NE(Mesh, nullptr);
	// The garment came second under the same name and took the empty mesh's place.
	EXPECT_EQ(Mesh->GetNumLODs(), 1);
	// Checks for the log line that says why the odd component gave nothing.
	EXPECT_TRUE(Logged(GetParam().ExpectedLog)) << ToUtf8(GetParam().ExpectedLog);
}

// Three cases: no component at all, a groom component with nothing to save, and a skeletal mesh
// component with no mesh.
INSTANTIATE_TEST_SUITE_P(Components, FOddComponentTest,
	testing::Values(FOddComponentCase{"NoComponent",
						[](const FSamplePreview&) -> USceneComponent* {
							return nullptr;
						},
						TEXT("there is no component")},
		FOddComponentCase{"AGroomComponent",
			[](const FSamplePreview&) -> USceneComponent* {
				return NewObject<UGroomComponent>(GetTransientPackage());
			},
			TEXT("shows neither a garment nor an avatar")},
		FOddComponentCase{"AnAvatarWithoutMesh",
			[](const FSamplePreview&) -> USceneComponent* {
				return NewObject<USkeletalMeshComponent>(GetTransientPackage());
			},
			TEXT("shows no skeletal mesh")}),
	[](const testing::TestParamInfo<FOddComponentCase>& Info) {
	return Info.param.Label;
});

TEST_F(FMeshSavingTest, ANameHeldByAnAssetInUseSkipsTheMeshWithALogLine)
{
	UPackage* Held = CreatePackage(TEXT("/Game/Out/Shirt"));
	// A public standalone texture already holds the object name Shirt in the package the mesh
	// would use.
	UTexture2D* Blocker = NewObject<UTexture2D>(Held, TEXT("Shirt"), RF_Public | RF_Standalone);
	UMaterialInstanceConstant* User = NewObject<UMaterialInstanceConstant>(GetTransientPackage());
	FTextureParameterValue Use;
	Use.ParameterValue = Blocker;
	User->TextureParameterValues.Add(Use);
	// Rooting keeps the referencing instance, and through it the texture, alive, so the name
	// counts as in use.
	User->AddToRoot();

	ZEVEditorUtils::SaveAsStaticMesh(TEXT("/Game/Out"), TEXT("Shirt"), {Preview.Garment});

	// The texture is still the object under that name; nothing replaced it.
	EXPECT_EQ(FindAsset<UObject>(TEXT("/Game/Out/Shirt"), TEXT("Shirt")), Blocker);
	EXPECT_TRUE(Logged(TEXT("No static mesh saved as /Game/Out/Shirt")));
	// Unrooted again so that TearDown's collection can reclaim it.
	User->RemoveFromRoot();
}

TEST_F(FMeshSavingTest, AnEmptyListSavesNothing)
{
	// Neither call creates a package when given no components.
	ZEVEditorUtils::SaveAsStaticMesh(TEXT("/Game/Out"), TEXT("Shirt"), {});
	ZEVEditorUtils::SaveAsSkeletalMesh(TEXT("/Game/Out"), TEXT("Avatar"), {});

	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Out/Shirt")), nullptr);
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Out/Avatar")), nullptr);
}

TEST_F(FMeshSavingTest, TheAvatarAsASkeletalMeshTakesTheComponentsOverridesIntoItsSlots)
{
	UMaterialInterface* Override = Preview.AvatarData.SkeletalMesh->GetMaterials()[0].MaterialInterface;
	// Overrides the component's slot 1 with the mesh's slot 0 material, so the saved mesh should
	// show that material in both slots.
	Preview.Avatar->SetMaterial(1, Override);

	// A null entry and a component without a mesh come before the avatar; they are passed over,
	// and the avatar is still saved.
	ZEVEditorUtils::SaveAsSkeletalMesh(
		TEXT("/Game/Out"), TEXT("Avatar"), {nullptr, NewObject<USkeletalMeshComponent>(), Preview.Avatar});

	const USkeletalMesh* Mesh = FindAsset<USkeletalMesh>(TEXT("/Game/Out/Avatar"), TEXT("Avatar"));
	ASSERT_NE(Mesh, nullptr);
	// The mesh gets its own skeleton, saved under /Game/Out as Avatar_Skeleton, beside the mesh's
	// folder.
	EXPECT_EQ(PathOf(Mesh->GetSkeleton()), "/Game/Out/Avatar_Skeleton.Avatar_Skeleton");
	const TArray<FSkeletalMaterial>& Slots = Mesh->GetMaterials();
	ASSERT_EQ(Slots.Num(), 2);
	EXPECT_EQ(Slots[0].MaterialInterface, Slots[1].MaterialInterface);
	// Both slots point at the one copied skin material.
	EXPECT_EQ(PathOf(Slots[1].MaterialInterface), "/Game/Out/Avatar/MI_Avatar_Skin_Skin_10.MI_Avatar_Skin_Skin_10");
	EXPECT_TRUE(Logged(TEXT("for a component without a skeletal mesh")));
}

TEST_F(FMeshSavingTest, UsedMaterialsAreAppendedAsCopiesInThePathWithoutProfileCopies)
{
	// Starts with the avatar's slot 1 material, which the call leaves in place.
	TArray<UMaterialInterface*> Materials{Preview.AvatarData.SkeletalMesh->GetMaterials()[1].MaterialInterface};

	ZEVEditorUtils::SaveUsedMaterials(TEXT("/Game/Mats"), Preview.Avatar, Materials);

	std::vector<std::string> Paths;
	for (const UMaterialInterface* Material : Materials)
	{
		Paths.push_back(PathOf(Material));
	}
	// The copies are appended after the existing entry, skin before shorts, each in its own
	// package under /Game/Mats, while the first entry stays the transient original.
	EXPECT_EQ(Paths,
		(std::vector<std::string>{"/Engine/Transient.MI_Avatar_Shorts_Matte_11",
			"/Game/Mats/MI_Avatar_Skin_Skin_10.MI_Avatar_Skin_Skin_10",
			"/Game/Mats/MI_Avatar_Shorts_Matte_11.MI_Avatar_Shorts_Matte_11"}));
	// No profile copy is saved; the copied skin keeps referring to the transient profile.
	EXPECT_EQ(FindPackage(nullptr, TEXT("/Game/Mats/SSP_MI_Avatar_Skin_Skin_10")), nullptr);
	EXPECT_TRUE(PathOf(Materials[1]->GetSubsurfaceProfile_Internal()).starts_with("/Engine/Transient."));
}
} // namespace
} // namespace ZEVWeftaEditorTests
