// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Input/Reply.h"
#include "Misc/Attribute.h"
#include "Styling/SlateColor.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "WeftaEnums.h"
#include "Widgets/Views/ITableRow.h"

class FTextFilterExpressionEvaluator;
class SHorizontalBox;
class STableViewBase;
class SWidget;
class USceneComponent;
struct FDragDropEvent;
struct FGeometry;
struct FPointerEvent;

// The filter's verdict on an item. Larger values are more visible: a parent shows as long as the
// most visible of its children.
enum class EZEVWeftaTreeFilterResult : int32
{
	Hidden = 0,
	// Listed only because a descendant is listed; drawn dimmed.
	ShownForDescendant = 1,
	Shown = 2,
	// Listed because its row name passed the search text.
	ShownMatch = 3,
};

struct FZEVWeftaTreeFilterArgs
{
	// The search expression; empty while there is no search text.
	TSharedPtr<FTextFilterExpressionEvaluator> TextFilter;
	// Bits of WeftaObjectType that are shown.
	uint32 ObjectMask = 0;
	// While a search text is set, list the matches flat instead of in their hierarchy.
	bool bFlattenHierarchyOnFilter = false;
};

// One row of the Wefta tree: a preview component of the window, held weakly.
class ZEVWEFTAEDITOR_API IZEVWeftaTreeItem : public TSharedFromThis<IZEVWeftaTreeItem>
{
public:
	static const FName& GetTypeId();

	virtual bool IsOfTypeByName(const FName& Type) const;
	virtual FName GetTypeName() const;
	virtual ~IZEVWeftaTreeItem() = default;

	virtual TSharedRef<ITableRow> MakeTreeRowWidget(
		const TSharedRef<STableViewBase>& OwnerTable, const TAttribute<FText>& FilterText) = 0;
	virtual void GenerateWidgetForNameColumn(
		TSharedPtr<SHorizontalBox> Box, const TAttribute<FText>& FilterText, FIsSelected InIsSelected) = 0;
	virtual TSharedRef<SWidget> GenerateWidgetForDataColumn(const FName& ColumnName, FIsSelected InIsSelected) = 0;
	virtual TSharedRef<SWidget> GenerateInlineEditWidget(
		const TAttribute<FText>& FilterText, FIsSelected InIsSelected) = 0;
	virtual bool HasInlineEditor() const = 0;
	virtual void ToggleInlineEditorExpansion() = 0;
	virtual bool IsInlineEditorExpanded() const = 0;
	virtual FName GetRowItemName() const = 0;
	virtual FName GetAttachName() const = 0;
	virtual bool CanRenameItem() const = 0;
	virtual void RequestRename() = 0;
	virtual void OnItemDoubleClicked() = 0;
	virtual void HandleDragEnter(const FDragDropEvent& DragDropEvent) = 0;
	virtual void HandleDragLeave(const FDragDropEvent& DragDropEvent) = 0;
	virtual FReply HandleDrop(const FDragDropEvent& DragDropEvent) = 0;
	virtual TSharedPtr<IZEVWeftaTreeItem> GetParent() const = 0;
	virtual void SetParent(TSharedPtr<IZEVWeftaTreeItem> NewParent) = 0;
	virtual TArray<TSharedPtr<IZEVWeftaTreeItem>>& GetChildren() = 0;
	virtual TArray<TSharedPtr<IZEVWeftaTreeItem>>& GetFilteredChildren() = 0;
	virtual EZEVWeftaTreeFilterResult GetFilterResult() const = 0;
	virtual void SetFilterResult(EZEVWeftaTreeFilterResult InResult) = 0;
	// The component, while it is alive; null once it is gone.
	virtual USceneComponent* GetPreviewSceneComponent() const = 0;
	virtual ZevWeftaCore::WeftaObjectType GetObjectType() const = 0;
	virtual bool IsInitiallyExpanded() const = 0;
};

// The item of every row: a group word ("Garment", "Fur") as its label, a tooltip, the object
// type and the component it stands for.
class ZEVWEFTAEDITOR_API FZEVWeftaTreeItem : public IZEVWeftaTreeItem
{
public:
	static const FName& GetTypeId();

	FZEVWeftaTreeItem(const FName& InRowItemName, const FText& InDisplayText,
		ZevWeftaCore::WeftaObjectType InObjectType, TWeakObjectPtr<USceneComponent> InComponent);
	// Copies and moves carry every field; the target keeps its own shared-from-this link.
	FZEVWeftaTreeItem(const FZEVWeftaTreeItem& Other);
	FZEVWeftaTreeItem(FZEVWeftaTreeItem&& Other);
	FZEVWeftaTreeItem& operator=(const FZEVWeftaTreeItem& Other);
	FZEVWeftaTreeItem& operator=(FZEVWeftaTreeItem&& Other);

	bool IsOfTypeByName(const FName& Type) const override;
	FName GetTypeName() const override;

	TSharedRef<ITableRow> MakeTreeRowWidget(
		const TSharedRef<STableViewBase>& OwnerTable, const TAttribute<FText>& FilterText) override;
	void GenerateWidgetForNameColumn(
		TSharedPtr<SHorizontalBox> Box, const TAttribute<FText>& FilterText, FIsSelected InIsSelected) override;
	TSharedRef<SWidget> GenerateWidgetForDataColumn(const FName& ColumnName, FIsSelected InIsSelected) override;
	TSharedRef<SWidget> GenerateInlineEditWidget(
		const TAttribute<FText>& FilterText, FIsSelected InIsSelected) override;
	bool HasInlineEditor() const override { return false; }
	void ToggleInlineEditorExpansion() override {}
	bool IsInlineEditorExpanded() const override { return false; }
	FName GetRowItemName() const override { return RowItemName; }
	FName GetAttachName() const override { return GetRowItemName(); }
	bool CanRenameItem() const override { return false; }
	void RequestRename() override {}
	void OnItemDoubleClicked() override {}
	void HandleDragEnter(const FDragDropEvent&) override {}
	void HandleDragLeave(const FDragDropEvent&) override {}
	FReply HandleDrop(const FDragDropEvent&) override { return FReply::Unhandled(); }
	TSharedPtr<IZEVWeftaTreeItem> GetParent() const override { return Parent.Pin(); }
	void SetParent(TSharedPtr<IZEVWeftaTreeItem> NewParent) override { Parent = NewParent; }
	TArray<TSharedPtr<IZEVWeftaTreeItem>>& GetChildren() override { return Children; }
	TArray<TSharedPtr<IZEVWeftaTreeItem>>& GetFilteredChildren() override { return FilteredChildren; }
	EZEVWeftaTreeFilterResult GetFilterResult() const override { return FilterResult; }
	void SetFilterResult(EZEVWeftaTreeFilterResult InResult) override { FilterResult = InResult; }
	USceneComponent* GetPreviewSceneComponent() const override;
	ZevWeftaCore::WeftaObjectType GetObjectType() const override { return ObjectType; }
	bool IsInitiallyExpanded() const override { return true; }

	virtual FReply OnDragDetected(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);

	// The style set's icon of the row's object type; a fur row has its parent's type and icon.
	FName GetTreeItemBrushNameFromObjectType() const;
	// Dimmed while listed only for a descendant, inverted while selected, else the foreground.
	FSlateColor GetTreeItemTextColor(FIsSelected InIsSelected) const;

	FText GetDisplayText() const { return DisplayText; }

private:
	FName RowItemName;
	FText DisplayText;
	TWeakObjectPtr<USceneComponent> PreviewSceneComponent;
	ZevWeftaCore::WeftaObjectType ObjectType;
	TWeakPtr<IZEVWeftaTreeItem> Parent;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> Children;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> FilteredChildren;
	EZEVWeftaTreeFilterResult FilterResult = EZEVWeftaTreeFilterResult::Shown;
};
