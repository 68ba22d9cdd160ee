// Copyright ZEV. All Rights Reserved.

#include "Editor/WeftaTree/ZEVWeftaTreeItem.h"

#include "Components/SceneComponent.h"
#include "Editor/Widgets/WeftaTree/SZEVWeftaTreeRow.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

using ZevWeftaCore::WeftaObjectType;

// Each class keeps one static FName that is built on the first call and reused afterwards, so type
// checks compare stored names.
const FName& IZEVWeftaTreeItem::GetTypeId()
{
	static const FName TypeId(TEXT("IZEVWeftaTreeItem"));
	return TypeId;
}

// The base matches only its own id.
bool IZEVWeftaTreeItem::IsOfTypeByName(const FName& Type) const
{
	return Type == IZEVWeftaTreeItem::GetTypeId();
}

FName IZEVWeftaTreeItem::GetTypeName() const
{
	return IZEVWeftaTreeItem::GetTypeId();
}

// Has the same shape as the base's id, but uses a name of its own so that the two ids differ.
const FName& FZEVWeftaTreeItem::GetTypeId()
{
	static const FName TypeId(TEXT("FZEVWeftaTreeItem"));
	return TypeId;
}

// The component is held weakly, so an item never keeps a preview component alive.
FZEVWeftaTreeItem::FZEVWeftaTreeItem(const FName& InRowItemName, const FText& InDisplayText,
	WeftaObjectType InObjectType, TWeakObjectPtr<USceneComponent> InComponent)
	: RowItemName(InRowItemName)
	, DisplayText(InDisplayText)
	, PreviewSceneComponent(InComponent)
	, ObjectType(InObjectType)
{
}

// The base's shared-from-this link is not copied: a copy is a new item that no pointer owns yet.
FZEVWeftaTreeItem::FZEVWeftaTreeItem(const FZEVWeftaTreeItem& Other)
	: IZEVWeftaTreeItem()
	, RowItemName(Other.RowItemName)
	, DisplayText(Other.DisplayText)
	, PreviewSceneComponent(Other.PreviewSceneComponent)
	, ObjectType(Other.ObjectType)
	, Parent(Other.Parent)
	, Children(Other.Children)
	, FilteredChildren(Other.FilteredChildren)
	, FilterResult(Other.FilterResult)
{
}

// Like the copy, this starts a fresh base instead of moving the shared-from-this link. ObjectType
// and FilterResult are plain values and are copied.
FZEVWeftaTreeItem::FZEVWeftaTreeItem(FZEVWeftaTreeItem&& Other)
	: IZEVWeftaTreeItem()
	, RowItemName(MoveTemp(Other.RowItemName))
	, DisplayText(MoveTemp(Other.DisplayText))
	, PreviewSceneComponent(MoveTemp(Other.PreviewSceneComponent))
	, ObjectType(Other.ObjectType)
	, Parent(MoveTemp(Other.Parent))
	, Children(MoveTemp(Other.Children))
	, FilteredChildren(MoveTemp(Other.FilteredChildren))
	, FilterResult(Other.FilterResult)
{
}

// Leaves the base untouched, so this item stays owned by the pointer that already holds it.
// Self-assignment does nothing.
FZEVWeftaTreeItem& FZEVWeftaTreeItem::operator=(const FZEVWeftaTreeItem& Other)
{
	if (this != &Other)
	{
		RowItemName = Other.RowItemName;
		DisplayText = Other.DisplayText;
		PreviewSceneComponent = Other.PreviewSceneComponent;
		ObjectType = Other.ObjectType;
		Parent = Other.Parent;
		Children = Other.Children;
		FilteredChildren = Other.FilteredChildren;
		FilterResult = Other.FilterResult;
	}
	return *this;
}

// After a move, Other's Children and FilteredChildren arrays are left empty.
FZEVWeftaTreeItem& FZEVWeftaTreeItem::operator=(FZEVWeftaTreeItem&& Other)
{
	if (this != &Other)
	{
		RowItemName = MoveTemp(Other.RowItemName);
		DisplayText = MoveTemp(Other.DisplayText);
		PreviewSceneComponent = MoveTemp(Other.PreviewSceneComponent);
		ObjectType = Other.ObjectType;
		Parent = MoveTemp(Other.Parent);
		Children = MoveTemp(Other.Children);
		FilteredChildren = MoveTemp(Other.FilteredChildren);
		FilterResult = Other.FilterResult;
	}
	return *this;
}

// Matching its own id or the base's makes a check for the interface also hold here. For example,
// IsOfTypeByName("IZEVWeftaTreeItem") is true for this item, while the base reports false for
// "FZEVWeftaTreeItem".
bool FZEVWeftaTreeItem::IsOfTypeByName(const FName& Type) const
{
	return Type == FZEVWeftaTreeItem::GetTypeId() || IZEVWeftaTreeItem::IsOfTypeByName(Type);
}

FName FZEVWeftaTreeItem::GetTypeName() const
{
	return FZEVWeftaTreeItem::GetTypeId();
}

// The item must already be owned by a shared pointer, because AsShared asserts otherwise. The row
// receives the filter text so that it can highlight matches.
TSharedRef<ITableRow> FZEVWeftaTreeItem::MakeTreeRowWidget(
	const TSharedRef<STableViewBase>& OwnerTable, const TAttribute<FText>& FilterText)
{
	// The drag delegate holds the item weakly, so a row never keeps its item alive.
	const TSharedRef<FZEVWeftaTreeItem> Self = StaticCastSharedRef<FZEVWeftaTreeItem>(AsShared());
	return SNew(SZEVWeftaTreeRow, OwnerTable)
		.FilterText(FilterText)
		.Item(Self)
		.OnDraggingItem(FOnDragDetected::CreateSP(Self, &FZEVWeftaTreeItem::OnDragDetected));
}

// Adds two slots to the box: an icon picked by object type and the row name, with DisplayText as
// its tooltip. Both share one colour attribute, so they gray out or invert together.
void FZEVWeftaTreeItem::GenerateWidgetForNameColumn(
	TSharedPtr<SHorizontalBox> Box, const TAttribute<FText>& FilterText, FIsSelected InIsSelected)
{
	const TSharedRef<FZEVWeftaTreeItem> Self = StaticCastSharedRef<FZEVWeftaTreeItem>(AsShared());
	// The getter binds the item weakly and is evaluated on each paint, so a change of selection
	// recolours the row without rebuilding it.
	const TAttribute<FSlateColor> TextColor = TAttribute<FSlateColor>::Create(
		TAttribute<FSlateColor>::FGetter::CreateSP(Self, &FZEVWeftaTreeItem::GetTreeItemTextColor, InIsSelected));

	Box->AddSlot()
		.AutoWidth()
		.Padding(FMargin(0.0f, 2.0f))
		.HAlign(HAlign_Center)
		.VAlign(VAlign_Center)[SNew(SImage)
								   .Image(FZEVWeftaEditorStyle::Get().GetBrush(GetTreeItemBrushNameFromObjectType()))
								   .ColorAndOpacity(TextColor)];
	Box->AddSlot()
		.AutoWidth()
		.Padding(FMargin(4.0f, 0.0f, 0.0f, 0.0f))
		.VAlign(VAlign_Center)[SNew(STextBlock)
								   .Text(FText::FromName(RowItemName))
								   .HighlightText(FilterText)
								   .ColorAndOpacity(TextColor)
								   .ToolTipText(DisplayText)];
}

// This item has no data columns, so every column gets the null widget.
TSharedRef<SWidget> FZEVWeftaTreeItem::GenerateWidgetForDataColumn(const FName&, FIsSelected)
{
	return SNullWidget::NullWidget;
}

// Inline editing is not offered, so the null widget is returned.
TSharedRef<SWidget> FZEVWeftaTreeItem::GenerateInlineEditWidget(const TAttribute<FText>&, FIsSelected)
{
	return SNullWidget::NullWidget;
}

// Returns null once the component is gone, because it is held weakly.
USceneComponent* FZEVWeftaTreeItem::GetPreviewSceneComponent() const
{
	return PreviewSceneComponent.Get();
}

// Returning Unhandled starts no drag from this item.
FReply FZEVWeftaTreeItem::OnDragDetected(const FGeometry&, const FPointerEvent&)
{
	return FReply::Unhandled();
}

// Any type other than the three listed gets the blank icon.
FName FZEVWeftaTreeItem::GetTreeItemBrushNameFromObjectType() const
{
	switch (ObjectType)
	{
		case WeftaObjectType::Garment:
			return TEXT("ZEVWeftaTreeItem.Icon_Garment");
		case WeftaObjectType::Avatar:
			return TEXT("ZEVWeftaTreeItem.Icon_Avatar");
		case WeftaObjectType::Prop:
			return TEXT("ZEVWeftaTreeItem.Icon_Prop");
		default:
			return TEXT("ZEVWeftaTreeItem.Icon_BlankBlack");
	}
}

// The order matters. An item shown only because a descendant matched stays dimmed even when it is
// selected. Gray (0.5, 0.5, 0.5, 1) times 0.5 gives (0.25, 0.25, 0.25, 0.5), so the alpha is
// halved too. An unbound selection delegate counts as not selected.
FSlateColor FZEVWeftaTreeItem::GetTreeItemTextColor(FIsSelected InIsSelected) const
{
	if (FilterResult == EZEVWeftaTreeFilterResult::ShownForDescendant)
	{
		return FSlateColor(FLinearColor::Gray * 0.5f);
	}
	if (InIsSelected.IsBound() && InIsSelected.Execute())
	{
		return FAppStyle::GetSlateColor(TEXT("Colors.ForegroundInverted"));
	}
	return FSlateColor::UseForeground();
}
