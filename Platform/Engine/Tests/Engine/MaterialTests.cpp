// Materials of the engine stand-in: parameters a material exposes and an instance overrides, the
// base properties rendering sees and when a change reaches them, subsurface profiles, usages, the
// default material and dynamic instances.

#include "CoreMinimal.h"
#include "Engine/SubsurfaceProfile.h"
#include "MaterialShared.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionStaticSwitchParameter.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Engine/Texture2D.h"
#include "Templates/Casts.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"

#include "Misc/PackageName.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// The node is registered through the material's expression collection so that parameter queries
// find it. It is returned so the caller can set its DefaultValue.
template <typename T>
T* AddNode(UMaterial* Material, const TCHAR* Name, const TCHAR* Group)
{
	T* Node = NewObject<T>(Material);
	Node->ParameterName = Name;
	Node->Group = Group;
	Material->GetExpressionCollection().AddExpression(Node);
	return Node;
}

// Material M_Cloth has one parameter node of each kind, in groups Surface and Maps, plus a texture
// in the same package for texture overrides.
class MaterialTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Package = CreatePackage(TEXT("/Game/MaterialTests/M_Cloth"));
		// Rooted so collections inside tests keep the fixture's package and the objects in it.
		Package->AddToRoot();
		Material = NewObject<UMaterial>(Package, TEXT("M_Cloth"), RF_Public | RF_Standalone);
		// Roughness defaults to 0.5 and BaseColor to (0.1, 0.2, 0.3, 1). The texture and switch
		// nodes keep their class defaults.
		AddNode<UMaterialExpressionScalarParameter>(Material, TEXT("Roughness"), TEXT("Surface"))->DefaultValue = 0.5f;
		AddNode<UMaterialExpressionVectorParameter>(Material, TEXT("BaseColor"), TEXT("Surface"))->DefaultValue =
			FLinearColor(0.1f, 0.2f, 0.3f, 1.0f);
		AddNode<UMaterialExpressionTextureSampleParameter2D>(Material, TEXT("BaseColor_Texture"), TEXT("Maps"));
		AddNode<UMaterialExpressionStaticSwitchParameter>(Material, TEXT("BaseColor_HasMap"), TEXT("Maps"));
		Texture = NewObject<UTexture2D>(Package, TEXT("T_Cloth"));
	}

	// Unroots first, then clears RF_Standalone on everything outered to the transient package
	// (profiles, dynamic instances) and to the fixture package (instances, copies), so the
	// collection can reclaim them.
	void TearDown() override
	{
		Package->RemoveFromRoot();
		ForEachObjectWithOuter(GetTransientPackage(), [](UObject* Object) {
			Object->ClearFlags(RF_Standalone);
		});
		ForEachObjectWithOuter(Package, [](UObject* Object) {
			Object->ClearFlags(RF_Standalone);
		});
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}

	// Tests that need several instances pass distinct names, since all are created in the same
	// package.
	UMaterialInstanceConstant* MakeInstance(UMaterialInterface* Parent, const TCHAR* Name = TEXT("MI_Cloth"))
	{
		UMaterialInstanceConstant* Instance = NewObject<UMaterialInstanceConstant>(Package, Name);
		Instance->SetParentEditorOnly(Parent, true);
		return Instance;
	}

	UPackage* Package = nullptr;
	UMaterial* Material = nullptr;
	UTexture2D* Texture = nullptr;
};

TEST_F(MaterialTest, AMaterialExposesItsParameterNodesByKindWithDefaultsAndGroups)
{
	// One entry per parameter kind, and each kind has exactly one parameter in the fixture.
	struct
	{
		EMaterialParameterType Type;
		const TCHAR* Name;
		const TCHAR* Group;
	} const Expected[] = {
		{EMaterialParameterType::Scalar, TEXT("Roughness"), TEXT("Surface")},
		{EMaterialParameterType::Vector, TEXT("BaseColor"), TEXT("Surface")},
		{EMaterialParameterType::Texture, TEXT("BaseColor_Texture"), TEXT("Maps")},
		{EMaterialParameterType::StaticSwitch, TEXT("BaseColor_HasMap"), TEXT("Maps")},
	};
	for (const auto& Entry : Expected)
	{
		TMap<FMaterialParameterInfo, FMaterialParameterMetadata> Parameters;
		// The map is keyed by parameter info. The kind is streamed as an int, so a failing
		// iteration shows which kind it was.
		Material->GetAllParametersOfType(Entry.Type, Parameters);
		ASSERT_EQ(Parameters.Num(), 1) << static_cast<int>(Entry.Type);
		const FMaterialParameterMetadata* Meta = Parameters.Find(FMaterialParameterInfo(Entry.Name));
		ASSERT_NE(Meta, nullptr) << static_cast<int>(Entry.Type);
		EXPECT_EQ(Meta->Value.Type, Entry.Type);
		EXPECT_EQ(Meta->Group, FName(Entry.Group));
		FName Group;
		// GetGroupName must agree with the Group in the metadata.
		EXPECT_TRUE(Material->GetGroupName(FMaterialParameterInfo(Entry.Name), Group));
		EXPECT_EQ(Group, FName(Entry.Group));
	}
	float Roughness = 0.0f;
	EXPECT_TRUE(Material->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Roughness")), Roughness));
	EXPECT_EQ(Roughness, 0.5f);
	// The kind is part of the parameter: a scalar is no vector, and nothing is overridden on a material.
	FLinearColor Colour;
	EXPECT_FALSE(Material->GetVectorParameterValue(FMaterialParameterInfo(TEXT("Roughness")), Colour));
	// With the trailing true, the lookup asks for an overridden value only, and a material holds
	// no overrides.
	EXPECT_FALSE(Material->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Roughness")), Roughness, true));
	EXPECT_FALSE(Material->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Metallic")), Roughness));
}

TEST_F(MaterialTest, AnInstanceReadsItsOverridesAndOtherwiseItsParentsValues)
{
	UMaterialInstanceConstant* Instance = MakeInstance(Material);
	const FMaterialParameterInfo Roughness(TEXT("Roughness"));
	float Value = 0.0f;
	// With no override the instance falls back to the parent's 0.5, and the overridden-only lookup
	// fails.
	EXPECT_TRUE(Instance->GetScalarParameterValue(Roughness, Value));
	EXPECT_EQ(Value, 0.5f);
	EXPECT_FALSE(Instance->GetScalarParameterValue(Roughness, Value, true));

	Instance->SetScalarParameterValueEditorOnly(Roughness, 0.8f);
	Instance->SetScalarParameterValueEditorOnly(Roughness, 0.9f);
	Instance->SetVectorParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor")), FLinearColor::White);
	Instance->SetTextureParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor_Texture")), Texture);
	Instance->SetStaticSwitchParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor_HasMap")), true);

	// A count of 1 after two scalar sets shows the second replaced the first, which is why the
	// value is 0.9.
	EXPECT_EQ(Instance->ScalarParameterValues.Num(), 1);
	EXPECT_TRUE(Instance->GetScalarParameterValue(Roughness, Value, true));
	EXPECT_EQ(Value, 0.9f);
	FLinearColor Colour;
	EXPECT_TRUE(Instance->GetVectorParameterValue(FMaterialParameterInfo(TEXT("BaseColor")), Colour, true));
	EXPECT_EQ(Colour, FLinearColor::White);
	UTexture* Map = nullptr;
	EXPECT_TRUE(Instance->GetTextureParameterValue(FMaterialParameterInfo(TEXT("BaseColor_Texture")), Map, true));
	EXPECT_EQ(Map, Texture);
	bool bHasMap = false;
	EXPECT_TRUE(
		Instance->GetStaticSwitchParameterValue(FMaterialParameterInfo(TEXT("BaseColor_HasMap")), bHasMap, true));
	EXPECT_TRUE(bHasMap);
	// The parent is untouched.
	EXPECT_TRUE(Material->GetScalarParameterValue(Roughness, Value));
	EXPECT_EQ(Value, 0.5f);

	// A child of the instance inherits the override, and counts it as overridden.
	UMaterialInstanceConstant* Child = MakeInstance(Instance, TEXT("MI_Cloth_Child"));
	// Child has no override of its own, yet the overridden-only lookup succeeds with 0.9. An
	// override anywhere between it and the base material counts.
	EXPECT_TRUE(Child->GetScalarParameterValue(Roughness, Value, true));
	EXPECT_EQ(Value, 0.9f);
}

// As in the engine, the editor's setters store an override under any name; one the parent does not
// expose (or exposes with another kind) is kept but reaches nothing.
TEST_F(MaterialTest, AnOverrideOfANameTheParentDoesNotExposeIsKeptButHasNoEffect)
{
	// Metallic is not exposed at all, and BaseColor is exposed only as a vector. Both scalar
	// overrides are stored but neither reaches a lookup.
	UMaterialInstanceConstant* Instance = MakeInstance(Material);
	Instance->SetScalarParameterValueEditorOnly(FMaterialParameterInfo(TEXT("Metallic")), 1.0f);
	Instance->SetScalarParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor")), 1.0f);

	EXPECT_EQ(Instance->ScalarParameterValues.Num(), 2);
	float Value = 0.0f;
	EXPECT_FALSE(Instance->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Metallic")), Value));
	EXPECT_FALSE(Instance->GetScalarParameterValue(FMaterialParameterInfo(TEXT("BaseColor")), Value));
	FLinearColor Colour;
	// The vector BaseColor still yields its default (0.1, 0.2, 0.3, 1), untouched by the scalar
	// override of the same name.
	EXPECT_TRUE(Instance->GetVectorParameterValue(FMaterialParameterInfo(TEXT("BaseColor")), Colour));
	EXPECT_EQ(Colour, FLinearColor(0.1f, 0.2f, 0.3f, 1.0f));
	TMap<FMaterialParameterInfo, FMaterialParameterMetadata> Scalars;
	// Only exposed scalars are listed, so the count is 1: Roughness.
	Instance->GetAllParametersOfType(EMaterialParameterType::Scalar, Scalars);
	EXPECT_EQ(Scalars.Num(), 1);
	EXPECT_TRUE(Scalars.Contains(FMaterialParameterInfo(TEXT("Roughness"))));
}

TEST_F(MaterialTest, BasePropertyOverridesReachRenderingWhenTheInstanceIsUpdated)
{
	// Set on the material before the instance exists, so the instance reports the parent's opaque
	// default and TwoSided.
	Material->TwoSided = true;
	UMaterialInstanceConstant* Instance = MakeInstance(Material);
	EXPECT_EQ(Instance->GetBlendMode(), BLEND_Opaque);
	EXPECT_TRUE(Instance->IsTwoSided());

	// Writing the override fields alone changes nothing the instance reports until PostEditChange.
	Instance->BasePropertyOverrides.bOverride_BlendMode = true;
	Instance->BasePropertyOverrides.BlendMode = BLEND_Translucent;
	Instance->BasePropertyOverrides.bOverride_CastDynamicShadowAsMasked = true;
	Instance->BasePropertyOverrides.bCastDynamicShadowAsMasked = true;
	Instance->BasePropertyOverrides.bOverride_TwoSided = true;
	Instance->BasePropertyOverrides.TwoSided = false;
	// Not yet: nothing has told the instance.
	EXPECT_EQ(Instance->GetBlendMode(), BLEND_Opaque);

	// PostEditChange recomputes what the instance reports: translucent, shadow cast as masked, not
	// two-sided.
	Instance->PostEditChange();
	EXPECT_EQ(Instance->GetBlendMode(), BLEND_Translucent);
	EXPECT_TRUE(Instance->GetCastDynamicShadowAsMasked());
	EXPECT_FALSE(Instance->IsTwoSided());

	// An override whose switch is off counts for nothing.
	Instance->BasePropertyOverrides.bOverride_BlendMode = false;
	// BlendMode still holds Translucent, but with its switch off the recomputed mode reverts to
	// the parent's opaque.
	Instance->PostEditChange();
	EXPECT_EQ(Instance->GetBlendMode(), BLEND_Opaque);
}

TEST_F(MaterialTest, AMaterialUpdateContextUpdatesItsInstancesAndThoseOfItsMaterialsWhenItEnds)
{
	// Added and Bystander are children of Material, and Child is a child of Added.
	UMaterialInstanceConstant* Added = MakeInstance(Material, TEXT("MI_Added"));
	UMaterialInstanceConstant* Child = MakeInstance(Added, TEXT("MI_Child"));
	UMaterialInstanceConstant* Bystander = MakeInstance(Material, TEXT("MI_Bystander"));
	Added->BasePropertyOverrides.bOverride_BlendMode = true;
	Added->BasePropertyOverrides.BlendMode = BLEND_Masked;
	{
		// Updates are held until the context is destroyed at the end of this block, which is why
		// Added still reports opaque inside it.
		FMaterialUpdateContext UpdateContext(FMaterialUpdateContext::EOptions::Default, GMaxRHIShaderPlatform);
		EXPECT_EQ(UpdateContext.GetShaderPlatform(), GMaxRHIShaderPlatform);
		EXPECT_EQ(UpdateContext.GetOptions(), static_cast<uint32>(FMaterialUpdateContext::EOptions::Default));
		UpdateContext.AddMaterialInstance(Added);
		EXPECT_EQ(Added->GetBlendMode(), BLEND_Opaque);
	}
	EXPECT_EQ(Added->GetBlendMode(), BLEND_Masked);
	// The child was not added, and is told only through a later update.
	EXPECT_EQ(Child->GetBlendMode(), BLEND_Opaque);

	// After AddMaterial the update reaches every instance of Material. Bystander takes Additive,
	// Added keeps its Masked override, and Child, which inherits from Added, now sees Masked too.
	Material->BlendMode = BLEND_Additive;
	{
		FMaterialUpdateContext UpdateContext;
		UpdateContext.AddMaterial(Material);
	}
	EXPECT_EQ(Bystander->GetBlendMode(), BLEND_Additive);
	EXPECT_EQ(Added->GetBlendMode(), BLEND_Masked);
	EXPECT_EQ(Child->GetBlendMode(), BLEND_Masked);
}

TEST_F(MaterialTest, AParentThatWouldMakeACycleIsRefused)
{
	UMaterialInstanceConstant* First = MakeInstance(Material, TEXT("MI_First"));
	UMaterialInstanceConstant* Second = MakeInstance(First, TEXT("MI_Second"));
	// Second's parent is First, so making Second the parent of First would form a loop. The call
	// is refused, as is making First its own parent, and the parent stays Material.
	First->SetParentEditorOnly(Second);
	EXPECT_EQ(First->Parent, Material);
	First->SetParentEditorOnly(First);
	EXPECT_EQ(First->Parent, Material);
	// Second still resolves to Material through First.
	EXPECT_EQ(Second->GetMaterial(), Material);
}

TEST_F(MaterialTest, TheSubsurfaceProfileComesFromTheOverrideOrTheParent)
{
	// Both profiles live in the transient package, which TearDown sweeps.
	USubsurfaceProfile* Parents = NewObject<USubsurfaceProfile>(GetTransientPackage());
	USubsurfaceProfile* Own = NewObject<USubsurfaceProfile>(GetTransientPackage());
	Material->SubsurfaceProfile = Parents;
	UMaterialInstanceConstant* Instance = MakeInstance(Material);
	Instance->SubsurfaceProfile = Own;
	// Own is set, but with bOverrideSubsurfaceProfile off the parent's profile is returned.
	EXPECT_EQ(Instance->GetSubsurfaceProfile_Internal(), Parents);
	Instance->bOverrideSubsurfaceProfile = true;
	EXPECT_EQ(Instance->GetSubsurfaceProfile_Internal(), Own);
}

TEST_F(MaterialTest, UsagesAreSwitchedOnOnceAndInstancesAnswerThroughTheirMaterial)
{
	UMaterialInstanceConstant* Instance = MakeInstance(Material);
	EXPECT_FALSE(Instance->CheckMaterialUsage_Concurrent(MATUSAGE_SkeletalMesh));
	Package->SetDirtyFlag(false);
	bool bNeedsRecompile = false;
	// The first call switches the usage on. It reports true, asks for a recompile and dirties the
	// package. A second call for the same usage still reports true but asks for no recompile.
	EXPECT_TRUE(Material->SetMaterialUsage(bNeedsRecompile, MATUSAGE_SkeletalMesh));
	EXPECT_TRUE(bNeedsRecompile);
	EXPECT_TRUE(Package->IsDirty());
	EXPECT_TRUE(Material->SetMaterialUsage(bNeedsRecompile, MATUSAGE_SkeletalMesh));
	EXPECT_FALSE(bNeedsRecompile);
	// The instance answers through its material, so the usage set on Material shows here, while an
	// unset one does not.
	EXPECT_TRUE(Instance->CheckMaterialUsage_Concurrent(MATUSAGE_SkeletalMesh));
	EXPECT_FALSE(Instance->CheckMaterialUsage_Concurrent(MATUSAGE_GeometryCache));
}

TEST_F(MaterialTest, TheDefaultSurfaceMaterialIsOneKeptEngineMaterialThatDuplicatesWithItsNodes)
{
	UMaterial* Default = UMaterial::GetDefaultMaterial(MD_Surface);
	ASSERT_NE(Default, nullptr);
	// A collection does not drop the default material; the same pointer comes back afterwards.
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_EQ(UMaterial::GetDefaultMaterial(MD_Surface), Default);
	EXPECT_EQ(Default->GetPathName(), TEXT("/Engine/EngineMaterials/WorldGridMaterial.WorldGridMaterial"));
	EXPECT_EQ(Default->MaterialDomain, MD_Surface);
	ASSERT_GT(Default->GetExpressions().Num(), 0);

	// The copy's nodes are new objects outered to the copy, not shared with the default. The copy
	// is not rooted, even though its source is kept.
	UMaterial* Copy = DuplicateObject<UMaterial>(Default, Package, TEXT("M_Copy"));
	ASSERT_EQ(Copy->GetExpressions().Num(), Default->GetExpressions().Num());
	for (int32 Index = 0; Index < Copy->GetExpressions().Num(); ++Index)
	{
		EXPECT_NE(Copy->GetExpressions()[Index], Default->GetExpressions()[Index]);
		EXPECT_EQ(Copy->GetExpressions()[Index]->GetOuter(), Copy);
	}
	EXPECT_FALSE(Copy->IsRooted());
}

TEST_F(MaterialTest, OverridesAndBasePropertiesSurviveDuplication)
{
	UMaterialInstanceConstant* Instance = MakeInstance(Material);
	Instance->SetScalarParameterValueEditorOnly(FMaterialParameterInfo(TEXT("Roughness")), 0.25f);
	Instance->SetStaticSwitchParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor_HasMap")), true);
	Instance->BasePropertyOverrides.bOverride_BlendMode = true;
	Instance->BasePropertyOverrides.BlendMode = BLEND_Masked;
	// PostEditChange runs before duplication so the blend mode is already in effect; the copy then
	// reports Masked.
	Instance->PostEditChange();

	UMaterialInstanceConstant* Copy = DuplicateObject<UMaterialInstanceConstant>(Instance, Package, TEXT("MI_Copy"));
	float Value = 0.0f;
	EXPECT_TRUE(Copy->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Roughness")), Value, true));
	EXPECT_EQ(Value, 0.25f);
	bool bHasMap = false;
	EXPECT_TRUE(Copy->GetStaticSwitchParameterValue(FMaterialParameterInfo(TEXT("BaseColor_HasMap")), bHasMap, true));
	EXPECT_TRUE(bHasMap);
	EXPECT_EQ(Copy->GetBlendMode(), BLEND_Masked);
}

TEST_F(MaterialTest, ALoadedInstanceRendersWithItsSavedBasePropertyOverrides)
{
	// mkdtemp replaces the X's to give each run its own folder, whose Content subfolder is mounted
	// as /MaterialLoad/.
	std::string Folder = (std::filesystem::temp_directory_path() / "zev-material-load-XXXXXX").string();
	ASSERT_NE(mkdtemp(Folder.data()), nullptr);
	const FString ContentFolder = UTF8_TO_TCHAR((Folder + "/Content").c_str());
	FPackageName::RegisterMountPoint(TEXT("/MaterialLoad/"), ContentFolder);
	// Same steps as FEnginePackageTest::Save: public standalone top-level objects, written to the
	// file the mount maps the package name to.
	const auto Save = [](UPackage* Saved, UObject* Asset) {
		FSavePackageArgs Args;
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		return UPackage::SavePackage(Saved, Asset,
			*FPackageName::LongPackageNameToFilename(Saved->GetName(), FPackageName::GetAssetPackageExtension()), Args);
	};
	{
		// Parent and instance are in separate packages, so loading the instance must load the
		// parent through its reference.
		UPackage* ParentPackage = CreatePackage(TEXT("/MaterialLoad/M_Parent"));
		UMaterial* Parent = NewObject<UMaterial>(ParentPackage, TEXT("M_Parent"), RF_Public | RF_Standalone);
		UPackage* InstancePackage = CreatePackage(TEXT("/MaterialLoad/MI_Saved"));
		UMaterialInstanceConstant* Instance =
			NewObject<UMaterialInstanceConstant>(InstancePackage, TEXT("MI_Saved"), RF_Public | RF_Standalone);
		Instance->SetParentEditorOnly(Parent);
		Instance->BasePropertyOverrides.bOverride_BlendMode = true;
		Instance->BasePropertyOverrides.BlendMode = BLEND_Masked;
		Instance->PostEditChange();
		ASSERT_TRUE(Save(ParentPackage, Parent));
		ASSERT_TRUE(Save(InstancePackage, Instance));
		// Clearing RF_Standalone lets the collection drop both packages. The check below confirms
		// it, so the load must read from disk.
		Parent->ClearFlags(RF_Standalone);
		Instance->ClearFlags(RF_Standalone);
	}
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	ASSERT_EQ(FindPackage(nullptr, TEXT("/MaterialLoad/MI_Saved")), nullptr);

	const UMaterialInstanceConstant* Loaded =
		LoadObject<UMaterialInstanceConstant>(nullptr, TEXT("/MaterialLoad/MI_Saved.MI_Saved"));
	ASSERT_NE(Loaded, nullptr);
	// No PostEditChange is called on the loaded object, so Masked shows that the saved overrides
	// take effect on load.
	EXPECT_EQ(Loaded->GetBlendMode(), BLEND_Masked);

	// Cleanup clears RF_Standalone in both loaded packages, collects, unmounts, and then deletes
	// the folder. The error_code overload of remove_all reports failure instead of throwing.
	ForEachObjectWithOuter(Loaded->GetOutermost(), [](UObject* Object) {
		Object->ClearFlags(RF_Standalone);
	});
	ForEachObjectWithOuter(Loaded->Parent->GetOutermost(), [](UObject* Object) {
		Object->ClearFlags(RF_Standalone);
	});
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	FPackageName::UnRegisterMountPoint(TEXT("/MaterialLoad/"), ContentFolder);
	std::error_code Ignored;
	std::filesystem::remove_all(Folder, Ignored);
}

TEST_F(MaterialTest, ADynamicInstanceIsTransientAndOverridesByName)
{
	// A null outer puts the instance in the transient package with RF_Transient, with Material as
	// its parent.
	UMaterialInstanceDynamic* Dynamic = UMaterialInstanceDynamic::Create(Material, nullptr);
	ASSERT_NE(Dynamic, nullptr);
	EXPECT_EQ(Dynamic->GetOuter(), GetTransientPackage());
	EXPECT_TRUE(Dynamic->HasAnyFlags(RF_Transient));
	EXPECT_EQ(Dynamic->Parent, Material);
	// The setters take a plain name, and the overridden-only lookups then find the values.
	Dynamic->SetScalarParameterValue(TEXT("Roughness"), 0.125f);
	Dynamic->SetTextureParameterValue(TEXT("BaseColor_Texture"), Texture);
	float Value = 0.0f;
	EXPECT_TRUE(Dynamic->GetScalarParameterValue(FMaterialParameterInfo(TEXT("Roughness")), Value, true));
	EXPECT_EQ(Value, 0.125f);
	UTexture* Map = nullptr;
	EXPECT_TRUE(Dynamic->GetTextureParameterValue(FMaterialParameterInfo(TEXT("BaseColor_Texture")), Map, true));
	EXPECT_EQ(Map, Texture);
}

TEST_F(MaterialTest, AParameterUpdateContextClearsTheOverridesItsFlagsNameAndSetsValuesOfEveryKind)
{
	UMaterialInstanceConstant* Instance = MakeInstance(Material);
	Instance->SetScalarParameterValueEditorOnly(FMaterialParameterInfo(TEXT("Roughness")), 0.25f);
	Instance->SetTextureParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor_Texture")), Texture);
	Instance->SetStaticSwitchParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor_HasMap")), true);
	Instance->BasePropertyOverrides.bOverride_TwoSided = true;
	Instance->BasePropertyOverrides.TwoSided = true;
	// ASSERT_FALSE is used because the later check that the override applies is meaningless unless
	// it has not applied yet.
	ASSERT_FALSE(Instance->IsTwoSided()) << "base property overrides wait for an update";
	{
		// Construction with Numeric clears scalar overrides at once, while the texture override
		// stays.
		FMaterialInstanceParameterUpdateContext UpdateContext(Instance, EMaterialInstanceClearParameterFlag::Numeric);
		EXPECT_EQ(Instance->ScalarParameterValues.Num(), 0);
		EXPECT_EQ(Instance->TextureParameterValues.Num(), 1) << "textures are not numeric";

		FMaterialParameterMetadata Color;
		Color.Value = FMaterialParameterValue(FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
		// The kind of the value chooses what is set: a linear colour sets the vector BaseColor and
		// a bool sets the static switch.
		UpdateContext.SetParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor")), Color);
		FMaterialParameterMetadata Off;
		Off.Value = FMaterialParameterValue(false);
		UpdateContext.SetParameterValueEditorOnly(FMaterialParameterInfo(TEXT("BaseColor_HasMap")), Off);
	}
	// Destroying the context updates the instance, so the pending TwoSided override takes effect.
	EXPECT_TRUE(Instance->IsTwoSided()) << "the instance is updated when the context ends";
	FLinearColor Color;
	EXPECT_TRUE(Instance->GetVectorParameterValue(FMaterialParameterInfo(TEXT("BaseColor")), Color, true));
	EXPECT_EQ(Color, FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
	bool bHasMap = true;
	EXPECT_TRUE(
		Instance->GetStaticSwitchParameterValue(FMaterialParameterInfo(TEXT("BaseColor_HasMap")), bHasMap, true));
	EXPECT_FALSE(bHasMap);

	{
		// With All and no setter calls, the context only clears overrides of every kind, including
		// the vector and switch set above.
		FMaterialInstanceParameterUpdateContext UpdateContext(Instance, EMaterialInstanceClearParameterFlag::All);
	}
	EXPECT_EQ(Instance->VectorParameterValues.Num(), 0);
	EXPECT_EQ(Instance->TextureParameterValues.Num(), 0);
	EXPECT_EQ(Instance->GetStaticParameters().StaticSwitchParameters.Num(), 0);
}
} // namespace
