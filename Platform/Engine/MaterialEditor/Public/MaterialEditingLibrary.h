#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "MaterialEditingLibrary.generated.h"

class UMaterial;
class UMaterialExpression;

// Editing a material's graph from code, as the material editor would.
UCLASS(MinimalAPI)
class UMaterialEditingLibrary : public UObject
{
	GENERATED_BODY()

public:
	// The horizontal and vertical distances between laid-out nodes.
	static constexpr int32 LayoutColumnWidth = 300;
	static constexpr int32 LayoutRowHeight = 150;

	// A new node of that class inside Material, at that place in its graph; null for an abstract class.
	MATERIALEDITOR_API static UMaterialExpression* CreateMaterialExpression(
		UMaterial* Material, TSubclassOf<UMaterialExpression> ExpressionClass, int32 NodePosX = 0, int32 NodePosY = 0);

	// Arranges the nodes left of the material's output so that none covers another. The stand-in's
	// nodes have no connections, so each is one step from the output: one column, a node per row,
	// in the order of the graph.
	MATERIALEDITOR_API static void LayoutMaterialExpressions(UMaterial* Material);
};
