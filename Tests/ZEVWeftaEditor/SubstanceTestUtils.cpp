// Copyright ZEV. All Rights Reserved.

#include "SubstanceTestUtils.h"

#include "AssetRegistry/AssetRegistryModule.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpression.h"
#include "Templates/Casts.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "MaterialTestUtils.h"

namespace ZEVWeftaEditorTests
{
// Each Substance input is filled with a non-empty value, so the fallback has an archive, a preset
// and a transform it could act on. Only the id varies between callers.
ZevWeftaCore::Material MakeSubstanceMaterial(int32 Id)
{
	ZevWeftaCore::Material Mat;
	Mat.Id = Id;
	Mat.Name = "Denim";
	Mat.bSubstance = true;
	Mat.SubstanceFilePath = "/tmp/Fabrics/Denim.sbsar";
	Mat.SubstancePreset = "<sbspresets><sbspreset label=\"Washed\"/></sbspresets>";
	Mat.SubstanceUVTransform = MakeUVTransform(0.25f, 0.5f, 4.0f, 2.0f, 45.0f);
	return Mat;
}

void ExpectDefaultMaterialCopy(UMaterialInterface* Result, UPackage* Package, const TCHAR* Name)
{
	// Cast yields null for anything that is not a UMaterial, such as a material instance. The
	// ASSERT then stops the check before anything is dereferenced.
	UMaterial* Copy = Cast<UMaterial>(Result);
	ASSERT_NE(Copy, nullptr);
	UMaterial* Default = UMaterial::GetDefaultMaterial(MD_Surface);
	// The result must be a new object, not the engine's default material handed back as-is.
	EXPECT_NE(Copy, Default);
	EXPECT_EQ(ToUtf8(Copy->GetName()), ToUtf8(Name));
	EXPECT_EQ(Copy->GetOuter(), Package);
	EXPECT_TRUE(Copy->HasAllFlags(RF_Standalone));
	// The copy is kept alive by RF_Standalone alone, not by being added to the root set.
	EXPECT_FALSE(Copy->IsRooted());
	EXPECT_TRUE(Package->IsDirty());
	// Looking the copy up by object path shows it was registered with the asset registry, not only
	// created in memory.
	const FAssetData Data = IAssetRegistry::GetChecked().GetAssetByObjectPath(FSoftObjectPath(Copy));
	EXPECT_TRUE(Data.IsValid());

	// The node count must match the default's and be above one, or the overlap check below would
	// prove nothing.
	ASSERT_EQ(Copy->GetExpressions().Num(), Default->GetExpressions().Num());
	ASSERT_GT(Copy->GetExpressions().Num(), 1);
	// Duplicate positions collapse in the set. For example, three nodes at (0,0), (0,0) and
	// (200,0) give a set of size 2, not 3, and fail the check.
	std::set<std::pair<int32, int32>> Places;
	for (int32 Index = 0; Index < Copy->GetExpressions().Num(); ++Index)
	{
		const UMaterialExpression* Node = Copy->GetExpressions()[Index];
		ASSERT_NE(Node, nullptr);
		EXPECT_EQ(Node->GetOuter(), Copy);
		// Nodes are compared by class index by index, so the copy must keep the default's node
		// order.
		EXPECT_EQ(Node->GetClass(), Default->GetExpressions()[Index]->GetClass());
		Places.insert({Node->MaterialExpressionEditorX, Node->MaterialExpressionEditorY});
	}
	EXPECT_EQ(Places.size(), static_cast<size_t>(Copy->GetExpressions().Num()));
}
} // namespace ZEVWeftaEditorTests
