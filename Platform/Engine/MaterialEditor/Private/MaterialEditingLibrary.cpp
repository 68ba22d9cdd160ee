/*
 * Adds expression nodes to a material and arranges them; both operations mark the material's
 * package dirty so the change is saved.
 */
#include "MaterialEditingLibrary.h"

#include "Materials/Material.h"
#include "Materials/MaterialExpression.h"

UMaterialExpression* UMaterialEditingLibrary::CreateMaterialExpression(
	UMaterial* Material, TSubclassOf<UMaterialExpression> ExpressionClass, int32 NodePosX, int32 NodePosY)
{
	// A null material, a null class or an abstract class returns null without touching the
	// material.
	if (!Material || !ExpressionClass || ExpressionClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	UMaterialExpression* Expression =
		NewObject<UMaterialExpression>(Material, ExpressionClass.Get(), NAME_None, RF_Transactional);
	Expression->MaterialExpressionEditorX = NodePosX;
	Expression->MaterialExpressionEditorY = NodePosY;
	Material->GetExpressionCollection().AddExpression(Expression);
	Material->MarkPackageDirty();
	return Expression;
}

void UMaterialEditingLibrary::LayoutMaterialExpressions(UMaterial* Material)
{
	if (!Material)
	{
		return;
	}
	int32 Row = 0;
	for (UMaterialExpression* Expression : Material->GetExpressions())
	{
		if (Expression)
		{
			// Null entries are skipped and take no row, so the third non-null node lands at X
			// -300, Y 300.
			Expression->MaterialExpressionEditorX = -LayoutColumnWidth;
			Expression->MaterialExpressionEditorY = Row * LayoutRowHeight;
			++Row;
		}
	}
	Material->MarkPackageDirty();
}
