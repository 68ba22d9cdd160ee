// Copyright ZEV. All Rights Reserved.

#include "Editor/WeftaTree/ZEVWeftaTreeBuilder.h"

#include "Components/SceneComponent.h"
#include "Editor/WeftaTree/IZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditorInterface.h"
#include "GroomComponent.h"

#define LOCTEXT_NAMESPACE "ZEVWeftaTreeBuilder"

using ZevWeftaCore::WeftaObjectType;

namespace
{
// The row name every root of the type carries, and its tooltip.
bool GetGroupWordAndTooltip(WeftaObjectType ObjectType, FName& OutGroupWord, FText& OutTooltip)
{
	// Returns false for any type outside these four. AddTreeItem then logs and lists no rows for
	// that type.
	switch (ObjectType)
	{
		case WeftaObjectType::Garment:
			OutGroupWord = TEXT("Garment");
			OutTooltip = LOCTEXT("GarmentToolTip", "This is Garment");
			return true;
		case WeftaObjectType::Avatar:
			OutGroupWord = TEXT("Avatar");
			OutTooltip = LOCTEXT("AvatarToolTip", "This is Avatar");
			return true;
		case WeftaObjectType::Outfit:
			OutGroupWord = TEXT("Outfit");
			OutTooltip = LOCTEXT("OutfitToolTip", "This is Outfit");
			return true;
		case WeftaObjectType::Prop:
			OutGroupWord = TEXT("Prop");
			OutTooltip = LOCTEXT("PropToolTip", "This is Prop");
			return true;
		default:
			return false;
	}
}

// Roots are listed in this order. Build tests each type's enum value directly as a bit of
// ObjectMask.
const WeftaObjectType BuildOrder[] = {
	WeftaObjectType::Garment, WeftaObjectType::Avatar, WeftaObjectType::Outfit, WeftaObjectType::Prop};
}

// Only the mask is taken here. Tree, Editor, PreviewScene and the filter callback stay unset until
// Initialize.
FZEVWeftaTreeBuilder::FZEVWeftaTreeBuilder(const FZEVWeftaTreeBuilderArgs& InBuilderArgs)
	: ObjectMask(InBuilderArgs.ObjectMask)
{
}

FZEVWeftaTreeBuilder::FZEVWeftaTreeBuilder(const FZEVWeftaTreeBuilder& Other) = default;
FZEVWeftaTreeBuilder::FZEVWeftaTreeBuilder(FZEVWeftaTreeBuilder&& Other) = default;
FZEVWeftaTreeBuilder& FZEVWeftaTreeBuilder::operator=(const FZEVWeftaTreeBuilder& Other) = default;
FZEVWeftaTreeBuilder& FZEVWeftaTreeBuilder::operator=(FZEVWeftaTreeBuilder&& Other) = default;

// Must run before any Filter call, because FilterItem checks that the callback is bound. The
// editor is read from the tree, so the builder reaches the window only through it.
void FZEVWeftaTreeBuilder::Initialize(const TSharedRef<IZEVWeftaTree>& InTree,
	TWeakPtr<FAdvancedPreviewScene> InPreviewScene, FOnFilterZEVWeftaTreeItem InOnFilterTreeItem)
{
	Tree = InTree;
	Editor = InTree->GetEditor();
	PreviewScene = InPreviewScene;
	OnFilterTreeItem = InOnFilterTreeItem;
}

// Types whose bit is clear in ObjectMask get no rows at all.
void FZEVWeftaTreeBuilder::Build(FZEVWeftaTreeBuilderOutput& Output)
{
	for (const WeftaObjectType ObjectType : BuildOrder)
	{
		if ((ObjectMask & static_cast<uint32>(ObjectType)) != 0)
		{
			AddTreeItem(Output, ObjectType);
		}
	}
}

// Adds one root row per component that the window reports for the type. Each root's attached
// children are then walked for groom components.
void FZEVWeftaTreeBuilder::AddTreeItem(FZEVWeftaTreeBuilderOutput& Output, WeftaObjectType ObjectType)
{
	FName GroupWord;
	FText Tooltip;
	if (!GetGroupWordAndTooltip(ObjectType, GroupWord, Tooltip))
	{
		UE_LOG(LogTemp, Warning, TEXT("Wefta tree: object type %d has no rows"), static_cast<int32>(ObjectType));
		return;
	}
	// The window owns the tree and builds it only while it exists; a build without it lists nothing.
	const TSharedPtr<IZEVWeftaEditor> PinnedEditor = Editor.Pin();
	if (!PinnedEditor.IsValid())
	{
		UE_LOG(LogTemp, Warning, TEXT("Wefta tree: built without its window; no %s rows"), *GroupWord.ToString());
		return;
	}
	// The window is asked for components by the type's integer value.
	for (USceneComponent* Component : PinnedEditor->GetComponentsOfType(static_cast<int32>(ObjectType)))
	{
		if (Component == nullptr)
		{
			UE_LOG(LogTemp, Warning, TEXT("Wefta tree: the window lists an empty %s component; no row for it"),
				*GroupWord.ToString());
			continue;
		}
		const TSharedPtr<IZEVWeftaTreeItem> Item =
			MakeShared<FZEVWeftaTreeItem>(GroupWord, Tooltip, ObjectType, Component);
		// NAME_None is passed as the parent name, and the type id as the parent type, to Output's
		// lookup.
		Output.Add(Item, NAME_None, FZEVWeftaTreeItem::GetTypeId(), false);
		// Index by index: the list is read afresh each time, as the engine's attachment array is.
		for (int32 Index = 0; Index < Component->GetAttachChildren().Num(); ++Index)
		{
			// Recurses with the root as parent. Only groom components among the children become
			// rows.
			AddTreeItem(Output, Component->GetAttachChildren()[Index], Item);
		}
	}
}

// Makes "Fur" rows for groom components. A child that is not a groom ends the walk there, so
// grooms attached beneath it get no row. A Fur row takes its parent's object type.
void FZEVWeftaTreeBuilder::AddTreeItem(
	FZEVWeftaTreeBuilderOutput& Output, USceneComponent* Component, TSharedPtr<IZEVWeftaTreeItem> ParentItem)
{
	if (Component == nullptr || !ParentItem.IsValid())
	{
		UE_LOG(LogTemp, Warning, TEXT("Wefta tree: an attached component or its parent row is missing; skipped"));
		return;
	}
	if (!Component->IsA(UGroomComponent::StaticClass()))
	{
		return;
	}
	const TSharedPtr<IZEVWeftaTreeItem> Item = MakeShared<FZEVWeftaTreeItem>(
		TEXT("Fur"), LOCTEXT("FurTooltip", "This is Fur"), ParentItem->GetObjectType(), Component);
	// The parent is looked up by the parent row's name. The parent must already have been added,
	// since Output only searches items added so far.
	Output.Add(Item, ParentItem->GetRowItemName(), FZEVWeftaTreeItem::GetTypeId(), false);
	for (int32 Index = 0; Index < Component->GetAttachChildren().Num(); ++Index)
	{
		AddTreeItem(Output, Component->GetAttachChildren()[Index], Item);
	}
}

// Has two modes. In the flat mode (a text filter is set and the flatten flag is on),
// FilterRecursive itself appends every visible item, at any depth. Otherwise only visible roots go
// into OutFilteredItems, and their descendants go into each item's filtered children.
void FZEVWeftaTreeBuilder::Filter(const FZEVWeftaTreeFilterArgs& InArgs,
	const TArray<TSharedPtr<IZEVWeftaTreeItem>>& InItems, TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutFilteredItems)
{
	OutFilteredItems.Empty();
	// The same test is repeated inside FilterRecursive, so both levels always agree on the mode.
	const bool bFlat = InArgs.TextFilter.IsValid() && InArgs.bFlattenHierarchyOnFilter;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : InItems)
	{
		if (bFlat)
		{
			FilterRecursive(InArgs, Item, OutFilteredItems);
			continue;
		}
		const EZEVWeftaTreeFilterResult Result = FilterRecursive(InArgs, Item, OutFilteredItems);
		if (Result != EZEVWeftaTreeFilterResult::Hidden)
		{
			OutFilteredItems.Add(Item);
		}
		Item->SetFilterResult(Result);
	}
}

// Results rank by the enum's order, starting from Hidden. For example, if a parent's own result is
// Hidden and one child matches, that child joins the parent's filtered children. The parent then
// becomes ShownForDescendant and stays listed.
EZEVWeftaTreeFilterResult FZEVWeftaTreeBuilder::FilterRecursive(const FZEVWeftaTreeFilterArgs& InArgs,
	const TSharedPtr<IZEVWeftaTreeItem>& InItem, TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutFilteredItems)
{
	EZEVWeftaTreeFilterResult Result = FilterItem(InArgs, InItem);
	// The filtered children are cleared on every pass, so rows from an earlier filter do not
	// linger.
	InItem->GetFilteredChildren().Empty();

	if (InArgs.TextFilter.IsValid() && InArgs.bFlattenHierarchyOnFilter)
	{
		// A search lists its matches as one flat list, depth first; nobody gets filtered children.
		InItem->SetFilterResult(Result);
		if (Result != EZEVWeftaTreeFilterResult::Hidden)
		{
			OutFilteredItems.Add(InItem);
		}
		for (const TSharedPtr<IZEVWeftaTreeItem>& Child : InItem->GetChildren())
		{
			FilterRecursive(InArgs, Child, OutFilteredItems);
		}
		return Result;
	}

	EZEVWeftaTreeFilterResult MostVisibleChild = EZEVWeftaTreeFilterResult::Hidden;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Child : InItem->GetChildren())
	{
		const EZEVWeftaTreeFilterResult ChildResult = FilterRecursive(InArgs, Child, OutFilteredItems);
		if (ChildResult != EZEVWeftaTreeFilterResult::Hidden)
		{
			InItem->GetFilteredChildren().Add(Child);
		}
		// The result keeps the highest-ranked child, so a deep match lifts every ancestor above
		// it.
		MostVisibleChild = FMath::Max(MostVisibleChild, ChildResult);
	}
	if (MostVisibleChild > Result)
	{
		Result = EZEVWeftaTreeFilterResult::ShownForDescendant;
	}
	InItem->SetFilterResult(Result);
	return Result;
}

EZEVWeftaTreeFilterResult FZEVWeftaTreeBuilder::FilterItem(
	const FZEVWeftaTreeFilterArgs& InArgs, const TSharedPtr<IZEVWeftaTreeItem>& InItem)
{
	// Stops in check builds if Initialize never bound the callback.
	checkf(OnFilterTreeItem.IsBound(), TEXT("The tree's filter callback is bound before the first filter"));
	return OnFilterTreeItem.Execute(InArgs, InItem);
}

#undef LOCTEXT_NAMESPACE
