// The material editor's graph helpers: new nodes and a layout in which no node covers another.

#include "CoreMinimal.h"
#include "MaterialEditingLibrary.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionParameter.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionTextureSample.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace
{
// Each test gets a fresh material in its own package. The dirty flag is cleared so tests can see
// whether the library calls mark the package dirty.
class MaterialEditingLibraryTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		Package = CreatePackage(TEXT("/Game/MaterialEditingTests/M_Graph"));
		Material = NewObject<UMaterial>(Package, TEXT("M_Graph"), RF_Public | RF_Standalone);
		Package->SetDirtyFlag(false);
	}

	// Clearing RF_Standalone lets the collection reclaim the material and its nodes, so the next
	// test can reuse the package path.
	void TearDown() override
	{
		Material->ClearFlags(RF_Standalone);
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}

	UPackage* Package = nullptr;
	UMaterial* Material = nullptr;
};

TEST_F(MaterialEditingLibraryTest, ANewNodeJoinsTheGraphAtItsPlace)
{
	// The node is created inside the material at the given editor position, appended to its
	// expressions, and the package is marked dirty.
	UMaterialExpression* Node = UMaterialEditingLibrary::CreateMaterialExpression(
		Material, UMaterialExpressionScalarParameter::StaticClass(), -200, 40);
	ASSERT_NE(Node, nullptr);
	EXPECT_TRUE(Node->IsA<UMaterialExpressionScalarParameter>());
	EXPECT_EQ(Node->GetOuter(), Material);
	EXPECT_EQ(Node->MaterialExpressionEditorX, -200);
	EXPECT_EQ(Node->MaterialExpressionEditorY, 40);
	ASSERT_EQ(Material->GetExpressions().Num(), 1);
	EXPECT_EQ(Material->GetExpressions()[0], Node);
	EXPECT_TRUE(Package->IsDirty());

	// Both the base parameter class and a null material give null, and the count staying at 1
	// shows neither call added a node.
	EXPECT_EQ(UMaterialEditingLibrary::CreateMaterialExpression(Material, UMaterialExpressionParameter::StaticClass()),
		nullptr);
	EXPECT_EQ(
		UMaterialEditingLibrary::CreateMaterialExpression(nullptr, UMaterialExpressionTextureSample::StaticClass()),
		nullptr);
	EXPECT_EQ(Material->GetExpressions().Num(), 1);
}

TEST_F(MaterialEditingLibraryTest, TheLayoutPutsEveryNodeLeftOfTheOutputWithoutOverlap)
{
	// No position is given, so the five nodes start at default coordinates and the layout has to
	// separate them.
	for (int32 Index = 0; Index < 5; ++Index)
	{
		UMaterialEditingLibrary::CreateMaterialExpression(Material, UMaterialExpressionTextureSample::StaticClass());
	}
	// Reset so the final check shows that the layout itself dirties the package.
	Package->SetDirtyFlag(false);

	UMaterialEditingLibrary::LayoutMaterialExpressions(Material);

	// A std::set of (X, Y) pairs. Size 5 proves all positions are distinct, and iteration orders
	// them by X, then by Y.
	std::set<std::pair<int32, int32>> Places;
	for (const UMaterialExpression* Node : Material->GetExpressions())
	{
		EXPECT_LT(Node->MaterialExpressionEditorX, 0);
		Places.insert({Node->MaterialExpressionEditorX, Node->MaterialExpressionEditorY});
	}
	EXPECT_EQ(Places.size(), 5u);
	// Far enough apart that no two nodes cover each other.
	for (auto It = Places.begin(); std::next(It) != Places.end(); ++It)
	{
		const auto Next = std::next(It);
		// Only neighbours in sorted order are compared. A pair passes if it is at least a column
		// width apart in X or at least a row height apart in Y.
		const bool bApart = Next->first - It->first >= UMaterialEditingLibrary::LayoutColumnWidth ||
			Next->second - It->second >= UMaterialEditingLibrary::LayoutRowHeight;
		EXPECT_TRUE(bApart);
	}
	EXPECT_TRUE(Package->IsDirty());
}
} // namespace
