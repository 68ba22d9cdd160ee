// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/WeftaTree/IZEVWeftaTree.h"
#include "Editor/WeftaTree/ZEVWeftaTreeBuilder.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTreeView.h"
#include "UObject/GCObject.h"

class FExtender;
class FTextFilterExpressionEvaluator;
class FUICommandList_Pinnable;
class SComboButton;
class SOverlay;
class SSearchBox;

DECLARE_DELEGATE_OneParam(FOnGetZEVWeftaTreeFilterText, TArray<FText>&);

// How the tree tab makes the tree.
struct FZEVWeftaTreeArgs
{
	FOnZEVWeftaTreeSelectionChanged OnSelectionChanged;
	// May add labels to the object filter's tooltip.
	FOnGetZEVWeftaTreeFilterText OnGetFilterText;
	TWeakPtr<IZEVWeftaEditor> WeftaEditor;
	TWeakPtr<FAdvancedPreviewScene> PreviewScene;
	// Empty: the default builder of all four object types.
	TSharedPtr<IZEVWeftaTreeBuilder> Builder;
	// Extends the filter menu and the context menu.
	TSharedPtr<FExtender> Extender;
	// 1 draws a menu background behind the tree.
	int32 Mode = 0;
	FName ContextName = TEXT("WeftaTree");
	bool bShowFilterMenu = true;
};

// The Wefta tree tab's widget: a search box and the object filter over a one-column tree of the
// window's preview components. Its selection and the window's follow each other; Delete removes
// the selected garments and avatars through the window and F focuses the viewport on them.
class SZEVWeftaTree : public IZEVWeftaTree, public FGCObject
{
public:
	SLATE_BEGIN_ARGS(SZEVWeftaTree) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const FZEVWeftaTreeArgs& TreeArgs);

	// IZEVWeftaTree
	void RebuildTree() override;
	void ReapplyFilter() override;
	TWeakPtr<FAdvancedPreviewScene> GetPreviewScene() const override { return PreviewScene; }
	TWeakPtr<IZEVWeftaEditor> GetEditor() const override { return WeftaEditor; }
	void SelectItemsByName(const FName& Name, ESelectInfo::Type SelectInfo = ESelectInfo::Direct) override;
	void DeselectAll() override;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> GetSelectedItems() const override;
	void SelectItemsByPredicate(
		TFunctionRef<bool(const TSharedRef<IZEVWeftaTreeItem>& Item, bool& bInOutExpand)> Predicate) const override;
	FDelegateHandle RegisterOnSelectionChanged(const FOnZEVWeftaTreeSelectionChanged& Delegate) override;
	void UnregisterOnSelectionChanged(FDelegateHandle DelegateHandle) override;
	TSharedPtr<SWidget> GetSearchWidget() const override;
	TSharedPtr<IPinnedCommandList> GetPinnedCommandList() const override { return nullptr; }

	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;

	// FGCObject: the tree holds engine objects only weakly.
	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return FString(); }

private:
	friend class FZEVWeftaTreeSavedSelection;

	void BindCommands();
	void BuildTreeView();

	TSharedRef<ITableRow> OnGenerateRow(
		TSharedPtr<IZEVWeftaTreeItem> InInfo, const TSharedRef<STableViewBase>& OwnerTable);
	void OnGetChildren(TSharedPtr<IZEVWeftaTreeItem> InInfo, TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutChildren);
	TSharedPtr<SWidget> BuildContextMenu();
	void HandleSelectionChanged(TSharedPtr<IZEVWeftaTreeItem> Selection, ESelectInfo::Type SelectInfo);
	void HandleItemDoubleClicked(TSharedPtr<IZEVWeftaTreeItem> Item);
	void SetItemExpansionDeep(TSharedPtr<IZEVWeftaTreeItem> Item, bool bExpand);
	FText GetFilterText() const { return FilterText; }

	void OnFilterTextChanged(const FText& InText);
	TSharedRef<SWidget> MakeFilterMenu();
	FText GetFilterComboText() const;

	void SetObjectFilter(uint32 InMask);
	bool IsObjectFilter(uint32 InMask) const { return ObjectMask == InMask; }
	void OnDeleteSelectedRows();
	bool CanDeleteSelectedRows() const;
	void OnFocusCamera();

	EZEVWeftaTreeFilterResult FilterTreeItemCallback(
		const FZEVWeftaTreeFilterArgs& InArgs, const TSharedPtr<IZEVWeftaTreeItem>& InItem);

	TWeakPtr<FAdvancedPreviewScene> PreviewScene;
	TWeakPtr<IZEVWeftaEditor> WeftaEditor;
	TSharedPtr<SSearchBox> SearchBox;
	TSharedPtr<SOverlay> TreeHolder;
	TSharedPtr<SZEVWeftaTreeView<TSharedPtr<IZEVWeftaTreeItem>>> TreeView;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> Items;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> LinearItems;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> FilteredItems;
	FText FilterText;
	TSharedPtr<FUICommandList_Pinnable> UICommandList;
	uint32 ObjectMask = 30;
	FOnZEVWeftaTreeSelectionChangedMulticast SelectionChangedEvent;
	mutable bool bSelecting = false;
	TSharedPtr<SComboButton> FilterComboButton;
	TSharedPtr<IZEVWeftaTreeBuilder> Builder;
	TSharedPtr<FTextFilterExpressionEvaluator> TextFilterPtr;
	TSharedPtr<FExtender> Extender;
	FOnGetZEVWeftaTreeFilterText OnGetFilterText;
	int32 Mode = 0;
	FName ContextName;
	bool bShowFilterMenu = true;
};
