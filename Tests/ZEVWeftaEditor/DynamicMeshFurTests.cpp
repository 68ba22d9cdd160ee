// Copyright ZEV. All Rights Reserved.

// The fur of a received mesh: one groom per fur material that grows strands, keyed by the
// material's index, each dressed in a new instance of the hair material with the settings of the
// fabric it grew on.

#include "GroomAsset.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceConstant.h"
#include "WeftaSampleScene.h"

#include "DynamicMeshTestUtils.h"
#include "FurMaterialTestUtils.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using ZevWeftaCore::MaterialType;
using ZevWeftaCore::SurfaceMesh;

/** The groom's one hair material: an instance in the transient package under the slot "ZEVFur". */
const UMaterialInstanceConstant* ExpectDressed(const UGroomAsset& Groom, const TCHAR* InstanceName)
{
	const TArray<FHairGroupsMaterial>& Materials = Groom.GetHairGroupsMaterials();
	EXPECT_EQ(Materials.Num(), 1);
	if (Materials.Num() != 1)
	{
		return nullptr;
	}
	EXPECT_EQ(Materials[0].SlotName, FName(TEXT("ZEVFur")));
	const UMaterialInstanceConstant* Instance = Cast<UMaterialInstanceConstant>(Materials[0].Material);
	EXPECT_NE(Instance, nullptr);
	if (Instance)
	{
		EXPECT_EQ(Instance->GetName(), InstanceName);
		EXPECT_EQ(Instance->GetOuter(), GetTransientPackage());
		EXPECT_NE(Instance->Parent, nullptr);
		if (Instance->Parent)
		{
			EXPECT_EQ(Instance->Parent->GetName(), TEXT("M_ZEV_Hair"));
		}
	}
	return Instance;
}

TEST_F(FDynamicMeshDataTest, TheSampleGarmentsFurGrowsOneGroomInItsHairMaterial)
{
	const SurfaceMesh Garment = ZevWeftaSample::BuildSampleGarment();
	Build(Garment, TEXT("Garment"));

	int32 FurIndex = INDEX_NONE;
	const ZevWeftaCore::Material* Fur = nullptr;
	int32 Index = 0;
	for (const auto& [Id, Material] : Garment.Materials)
	{
		if (Material.Type == MaterialType::Fur)
		{
			FurIndex = Index;
			Fur = &Material;
		}
		++Index;
	}
	ASSERT_NE(Fur, nullptr);
	ASSERT_EQ(Data.Grooms.Num(), 1);
	ASSERT_NE(Data.Grooms[0], nullptr);
	EXPECT_EQ(Data.Grooms[0]->GetName(), FString::Printf(TEXT("Temp_GroomAsset_%d"), FurIndex));
	const UMaterialInstanceConstant* Instance = ExpectDressed(*Data.Grooms[0], TEXT("MI_Sample_Fur_0"));
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(FindScalar(*Instance, TEXT("Melanin")), Fur->Fur.Melanin);
	EXPECT_EQ(FindScalar(*Instance, TEXT("Softness")), Fur->Fur.Softness);
}

TEST_F(FDynamicMeshDataTest, AFurMaterialsSettingsGoUnderItsMaterialIndex)
{
	SurfaceMesh Mesh;
	Mesh.Materials[2] = MakeMeshMaterial(2, "Cotton");
	Mesh.Materials[5] = MakeFurMaterial(5, "Mink", 0.25f);
	Mesh.Materials[9] = MakeMeshMaterial(9, "Lining");
	Mesh.Surfaces.push_back(MakeStripSurface(12, 0));
	Mesh.Surfaces[0].Groups = {MakeGroup(2, {0, 1, 2}), MakeGroup(5, StripTriangles(8)), MakeGroup(9, {9, 11, 10})};
	Build(Mesh);

	ASSERT_EQ(Data.Grooms.Num(), 1);
	EXPECT_EQ(Data.Grooms[0]->GetName(), TEXT("Temp_GroomAsset_1"));
	const UMaterialInstanceConstant* Instance = ExpectDressed(*Data.Grooms[0], TEXT("MI_Sample_Fur_0"));
	ASSERT_NE(Instance, nullptr);
	EXPECT_EQ(FindScalar(*Instance, TEXT("Melanin")), 0.25f);
}

// A fur material without triangles grows no groom; the next groom still takes its own fabric's
// settings, not those of the fabric before it.
TEST_F(FDynamicMeshDataTest, EachGroomTakesTheSettingsOfTheFabricItGrewOn)
{
	SurfaceMesh Mesh;
	Mesh.Materials[2] = MakeFurMaterial(2, "Mink", 0.25f);
	Mesh.Materials[5] = MakeMeshMaterial(5, "Cotton");
	Mesh.Materials[9] = MakeFurMaterial(9, "Fox", 0.75f);
	Mesh.Materials[11] = MakeFurMaterial(11, "Sable", 0.5f);
	Mesh.Surfaces.push_back(MakeStripSurface(12, 0));
	Mesh.Surfaces.push_back(MakeStripSurface(12, 12));
	Mesh.Surfaces[0].Groups = {MakeGroup(5, {0, 1, 2}), MakeGroup(9, StripTriangles(8))};
	Mesh.Surfaces[1].Groups = {MakeGroup(11, StripTriangles(8))};
	Build(Mesh);

	ASSERT_EQ(Data.Grooms.Num(), 2);
	const TCHAR* Names[] = {TEXT("Temp_GroomAsset_2"), TEXT("Temp_GroomAsset_3")};
	const TCHAR* Instances[] = {TEXT("MI_Sample_Fur_0"), TEXT("MI_Sample_Fur_1")};
	const float Melanins[] = {0.75f, 0.5f};
	for (int32 Index = 0; Index < 2; ++Index)
	{
		ASSERT_NE(Data.Grooms[Index], nullptr);
		EXPECT_EQ(Data.Grooms[Index]->GetName(), Names[Index]);
		const UMaterialInstanceConstant* Instance = ExpectDressed(*Data.Grooms[Index], Instances[Index]);
		ASSERT_NE(Instance, nullptr);
		EXPECT_EQ(FindScalar(*Instance, TEXT("Melanin")), Melanins[Index]) << Index;
	}
}
} // namespace
} // namespace ZEVWeftaEditorTests
