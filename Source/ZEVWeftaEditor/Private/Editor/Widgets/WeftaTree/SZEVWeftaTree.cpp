// Copyright ZEV. All Rights Reserved.

#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"

#include "Components/SceneComponent.h"
#include "Editor/Widgets/WeftaTree/ZEVWeftaTreeCommands.h"
#include "Editor/ZEVWeftaEditorInterface.h"
#include "Framework/Commands/UICommandList_Pinnable.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "GroomComponent.h"
#include "Misc/TextFilterExpressionEvaluator.h"
#include "Styling/AppStyle.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SScrollBorder.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Views/SHeaderRow.h"

#define LOCTEXT_NAMESPACE "SZEVWeftaTree"

using ZevWeftaCore::WeftaObjectType;

namespace
{
// Mask of every object type: the filter of a builder made here and the mask of the Show All
// command.
constexpr uint32 AllObjectsMask = 30;

// Only items of the FZEVWeftaTreeItem type count as object rows; a null pointer does not.
bool IsTreeItem(const TSharedPtr<IZEVWeftaTreeItem>& Item)
{
	return Item.IsValid() && Item->IsOfTypeByName(FZEVWeftaTreeItem::GetTypeId());
}

// A null component is not a groom.
bool IsGroom(const USceneComponent* Component)
{
	return Component != nullptr && Component->IsA(UGroomComponent::StaticClass());
}
}

// Keeps the tree's selection by value across a rebuild: row name, type name and component of each
// selected item; the new items that match a record are selected again when the scope closes.
class FZEVWeftaTreeSavedSelection
{
public:
	// Records the selection before the items are emptied; with no tree view yet the record stays
	// empty.
	explicit FZEVWeftaTreeSavedSelection(SZEVWeftaTree& InTree)
		: Tree(InTree)
	{
		if (!Tree.TreeView.IsValid())
		{
			return;
		}
		for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Tree.TreeView->GetSelectedItems())
		{
			Records.Add({Item->GetRowItemName(), Item->GetTypeName(), Item->GetPreviewSceneComponent()});
		}
	}

	// In RebuildTree this runs after ReapplyFilter, so the new items already carry their filter
	// results and hidden ones are never reselected. The new items are different objects, hence the
	// match by name, type and component; a record whose component was removed matches nothing.
	~FZEVWeftaTreeSavedSelection()
	{
		if (!Tree.TreeView.IsValid())
		{
			return;
		}
		for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Tree.LinearItems)
		{
			if (Item->GetFilterResult() == EZEVWeftaTreeFilterResult::Hidden)
			{
				continue;
			}
			const bool bWasSelected = Records.ContainsByPredicate([&Item](const FRecord& Record) {
				return Record.RowName == Item->GetRowItemName() && Record.TypeName == Item->GetTypeName() &&
					Record.Component == Item->GetPreviewSceneComponent();
			});
			if (bWasSelected)
			{
				Tree.TreeView->SetItemSelection(Item, true, ESelectInfo::Direct);
			}
		}
	}

private:
	struct FRecord
	{
		FName RowName;
		FName TypeName;
		USceneComponent* Component;
	};

	SZEVWeftaTree& Tree;
	TArray<FRecord> Records;
};

void SZEVWeftaTree::Construct(const FArguments& InArgs, const FZEVWeftaTreeArgs& TreeArgs)
{
	(void)InArgs;
	PreviewScene = TreeArgs.PreviewScene;
	WeftaEditor = TreeArgs.WeftaEditor;
	Builder = TreeArgs.Builder;
	Extender = TreeArgs.Extender;
	OnGetFilterText = TreeArgs.OnGetFilterText;
	Mode = TreeArgs.Mode;
	ContextName = TreeArgs.ContextName;
	bShowFilterMenu = TreeArgs.bShowFilterMenu;

	// Without a builder from the caller, one is made that takes every object type.
	if (!Builder.IsValid())
	{
		FZEVWeftaTreeBuilderArgs BuilderArgs;
		BuilderArgs.ObjectMask = AllObjectsMask;
		Builder = MakeShared<FZEVWeftaTreeBuilder>(BuilderArgs);
	}
	// The builder gets FilterTreeItemCallback as its per-item filter.
	Builder->Initialize(SharedThis(this), PreviewScene,
		FOnFilterZEVWeftaTreeItem::CreateSP(this, &SZEVWeftaTree::FilterTreeItemCallback));
	// Must exist before BuildTreeView, whose ReapplyFilter sets its text unconditionally.
	TextFilterPtr = MakeShared<FTextFilterExpressionEvaluator>(ETextFilterExpressionEvaluatorMode::BasicString);
	if (TreeArgs.OnSelectionChanged.IsBound())
	{
		RegisterOnSelectionChanged(TreeArgs.OnSelectionChanged);
	}
	// Registered once per process; later trees reuse the same commands, which BindCommands reads
	// through Get.
	if (!FZEVWeftaTreeCommands::IsRegistered())
	{
		FZEVWeftaTreeCommands::Register();
	}
	BindCommands();

	// SAssignNew fills SearchBox, FilterComboButton and TreeHolder here; TreeHolder must be set
	// before BuildTreeView adds the view into it.
	ChildSlot[SNew(SOverlay) +
		SOverlay::Slot()[SNew(SBorder)
							 .BorderImage(FAppStyle::GetBrush(TEXT("Menu.Background")))
							 .Visibility(Mode == 1 ? EVisibility::Visible : EVisibility::Collapsed)] +
		SOverlay::Slot()[SNew(SVerticalBox) +
			SVerticalBox::Slot().AutoHeight().Padding(FMargin(0.0f, 2.0f))[SNew(SHorizontalBox) +
				SHorizontalBox::Slot().FillWidth(1.0f)[SAssignNew(SearchBox, SSearchBox)
														   .HintText(LOCTEXT("SearchBoxHint", "Search Wefta Tree..."))
														   .OnTextChanged(this, &SZEVWeftaTree::OnFilterTextChanged)
														   .AddMetaData<FTagMetaData>(TEXT("Wefta.Search"))] +
				SHorizontalBox::Slot()
					.AutoWidth()
					.VAlign(VAlign_Center)
					.Padding(FMargin(
						6.0f, 0.0f))[SAssignNew(FilterComboButton, SComboButton)
										 .Visibility(bShowFilterMenu ? EVisibility::Visible : EVisibility::Collapsed)
										 .HasDownArrow(false)
										 .OnGetMenuContent(this, &SZEVWeftaTree::MakeFilterMenu)
										 .ToolTipText(this, &SZEVWeftaTree::GetFilterComboText)
										 .AddMetaData<FTagMetaData>(TEXT("Wefta.Bones"))
										 .ButtonContent()[SNew(SImage)
															  .Image(FAppStyle::GetBrush(TEXT("Icons.Settings")))
															  .ColorAndOpacity(FSlateColor::UseForeground())]]] +
			SVerticalBox::Slot().FillHeight(1.0f)[SAssignNew(TreeHolder, SOverlay)]]];

	BuildTreeView();
}

void SZEVWeftaTree::BindCommands()
{
	// Bound once per widget; a second call stops at the assertion.
	checkf(!UICommandList.IsValid(), TEXT("!UICommandList.IsValid()"));
	UICommandList = MakeShared<FUICommandList_Pinnable>();
	const FZEVWeftaTreeCommands& Commands = FZEVWeftaTreeCommands::Get();

	struct FFilterCommand
	{
		TSharedPtr<FUICommandInfo> Command;
		uint32 Mask;
	};
	// Each filter command runs SetObjectFilter with its mask and appears checked when
	// IsObjectFilter reports the same mask.
	const FFilterCommand FilterCommands[] = {
		{Commands.ShowAllObjects, AllObjectsMask},
		{Commands.ShowGarmentObjects, static_cast<uint32>(WeftaObjectType::Garment)},
		{Commands.ShowAvatarObjects, static_cast<uint32>(WeftaObjectType::Avatar)},
	};
	for (const FFilterCommand& Filter : FilterCommands)
	{
		UICommandList->MapAction(Filter.Command,
			FExecuteAction::CreateSP(this, &SZEVWeftaTree::SetObjectFilter, Filter.Mask), FCanExecuteAction(),
			FIsActionChecked::CreateSP(this, &SZEVWeftaTree::IsObjectFilter, Filter.Mask));
	}
	UICommandList->MapAction(Commands.DeleteSelectedRows,
		FExecuteAction::CreateSP(this, &SZEVWeftaTree::OnDeleteSelectedRows),
		FCanExecuteAction::CreateSP(this, &SZEVWeftaTree::CanDeleteSelectedRows));
	UICommandList->MapAction(Commands.FocusCamera, FExecuteAction::CreateSP(this, &SZEVWeftaTree::OnFocusCamera));
}

void SZEVWeftaTree::BuildTreeView()
{
	const TSharedRef<SHeaderRow> HeaderRow = SNew(SHeaderRow) +
		SHeaderRow::Column(TEXT("Name")).DefaultLabel(LOCTEXT("ZEVWeftaObjectNameLabel", "Name")).FillWidth(0.5f);

	// The view shows FilteredItems as its roots, not Items, so only what ReapplyFilter puts there
	// appears; children come through OnGetChildren.
	SAssignNew(TreeView, SZEVWeftaTreeView<TSharedPtr<IZEVWeftaTreeItem>>)
		.TreeItemsSource(&FilteredItems)
		.OnGenerateRow(this, &SZEVWeftaTree::OnGenerateRow)
		.OnGetChildren(this, &SZEVWeftaTree::OnGetChildren)
		.OnContextMenuOpening(this, &SZEVWeftaTree::BuildContextMenu)
		.OnSelectionChanged(this, &SZEVWeftaTree::HandleSelectionChanged)
		.OnMouseButtonDoubleClick(this, &SZEVWeftaTree::HandleItemDoubleClicked)
		.OnSetExpansionRecursive(this, &SZEVWeftaTree::SetItemExpansionDeep)
		.ItemHeight(24.0f)
		.HeaderRow(HeaderRow)
		.HighlightParentNodesForSelection(true);

	// Clearing first lets a second call replace the old view instead of stacking a new one beside
	// it.
	TreeHolder->ClearChildren();
	TreeHolder->AddSlot()[SNew(SScrollBorder, TreeView.ToSharedRef())[TreeView.ToSharedRef()]];

	// Fills the new view; without this it would start empty.
	RebuildTree();
}

TSharedRef<ITableRow> SZEVWeftaTree::OnGenerateRow(
	TSharedPtr<IZEVWeftaTreeItem> InInfo, const TSharedRef<STableViewBase>& OwnerTable)
{
	checkf(InInfo.IsValid(), TEXT("InInfo.IsValid()"));
	// The row reads the live search text, so its highlight follows typing.
	return InInfo->MakeTreeRowWidget(OwnerTable,
		TAttribute<FText>::Create(TAttribute<FText>::FGetter::CreateSP(this, &SZEVWeftaTree::GetFilterText)));
}

void SZEVWeftaTree::OnGetChildren(
	TSharedPtr<IZEVWeftaTreeItem> InInfo, TArray<TSharedPtr<IZEVWeftaTreeItem>>& OutChildren)
{
	checkf(InInfo.IsValid(), TEXT("InInfo.IsValid()"));
	// Filtered children, so children hidden by the filter never appear under their parent.
	OutChildren = InInfo->GetFilteredChildren();
}

void SZEVWeftaTree::RebuildTree()
{
	// Captured before the lists are emptied; its destructor reselects matching new items when this
	// function returns.
	FZEVWeftaTreeSavedSelection SavedSelection(*this);
	Items.Empty();
	LinearItems.Empty();
	FilteredItems.Empty();
	// The builder fills Items and LinearItems; the expansion, selection and reselection loops walk
	// LinearItems as the flat list of every item.
	FZEVWeftaTreeBuilderOutput Output(Items, LinearItems);
	Builder->Build(Output);
	// Sets each item's filter result, which the reselection in the saved selection's destructor
	// reads.
	ReapplyFilter();
}

void SZEVWeftaTree::ReapplyFilter()
{
	// The evaluator always gets the text but is handed to the builder only when the text is
	// non-empty, so an empty search filters by object mask alone.
	TextFilterPtr->SetFilterText(FilterText);
	FilteredItems.Empty();

	FZEVWeftaTreeFilterArgs Args;
	Args.TextFilter = FilterText.IsEmpty() ? nullptr : TextFilterPtr;
	Args.ObjectMask = ObjectMask;
	Args.bFlattenHierarchyOnFilter = true;
	Builder->Filter(Args, Items, FilteredItems);

	// With a search text, every item whose result ranks above Hidden is expanded so the matches
	// inside it are visible, and hidden items keep their expansion; clearing the search returns
	// every item to its initial expansion, dropping any the user made.
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : LinearItems)
	{
		if (!FilterText.IsEmpty())
		{
			if (Item->GetFilterResult() > EZEVWeftaTreeFilterResult::Hidden)
			{
				TreeView->SetItemExpansion(Item, true);
			}
		}
		else
		{
			TreeView->SetItemExpansion(Item, Item->IsInitiallyExpanded());
		}
	}
	// Needed because FilteredItems was replaced; the view rebuilds its rows on its next tick.
	TreeView->RequestTreeRefresh();
}

EZEVWeftaTreeFilterResult SZEVWeftaTree::FilterTreeItemCallback(
	const FZEVWeftaTreeFilterArgs& InArgs, const TSharedPtr<IZEVWeftaTreeItem>& InItem)
{
	// Rows of any other item type are always shown, whatever the text or mask.
	if (!IsTreeItem(InItem))
	{
		return EZEVWeftaTreeFilterResult::Shown;
	}
	// The search is tested against the row name only.
	if (InArgs.TextFilter.IsValid())
	{
		// The object mask does not apply while a search text is set.
		return InArgs.TextFilter->TestTextFilter(
				   FBasicStringFilterExpressionContext(InItem->GetRowItemName().ToString()))
			? EZEVWeftaTreeFilterResult::ShownMatch
			: EZEVWeftaTreeFilterResult::Hidden;
	}
	// Shown only when every bit of the item's type value lies inside the mask; a type whose value
	// is 0 therefore passes any mask, even an empty one.
	const uint32 ObjectType = static_cast<uint32>(InItem->GetObjectType());
	return (ObjectType & InArgs.ObjectMask) == ObjectType ? EZEVWeftaTreeFilterResult::Shown
														  : EZEVWeftaTreeFilterResult::Hidden;
}

void SZEVWeftaTree::OnFilterTextChanged(const FText& InText)
{
	// Every keystroke refilters the whole tree.
	FilterText = InText;
	ReapplyFilter();
}

void SZEVWeftaTree::SetObjectFilter(uint32 InMask)
{
	// The new mask takes effect only while the search text is empty.
	ObjectMask = InMask;
	ReapplyFilter();
}

TSharedRef<SWidget> SZEVWeftaTree::MakeFilterMenu()
{
	const FZEVWeftaTreeCommands& Commands = FZEVWeftaTreeCommands::Get();
	// Built on UICommandList, so each entry runs the bound filter action and shows its check
	// state; true closes the menu after a pick, and Extender lets others add entries.
	FMenuBuilder MenuBuilder(true, UICommandList, Extender);
	MenuBuilder.BeginSection(TEXT("FilterObject"), LOCTEXT("ObjectMenuHeading", "Objects"));
	MenuBuilder.AddMenuEntry(Commands.ShowAllObjects);
	MenuBuilder.AddMenuEntry(Commands.ShowGarmentObjects);
	MenuBuilder.AddMenuEntry(Commands.ShowAvatarObjects);
	MenuBuilder.EndSection();
	return MenuBuilder.MakeWidget();
}

FText SZEVWeftaTree::GetFilterComboText() const
{
	const auto Has = [this](WeftaObjectType Type) {
		return (ObjectMask & static_cast<uint32>(Type)) != 0;
	};
	TArray<FText> Labels;
	// At most one label comes from this chain: garment and avatar bits together give the single
	// all-objects label, and Outfit and Prop are consulted only when neither garment nor avatar is
	// in the mask.
	if (Has(WeftaObjectType::Garment) && Has(WeftaObjectType::Avatar))
	{
		Labels.Add(LOCTEXT("ObjectFilterMenuAll", "Obejcts"));
	}
	else if (Has(WeftaObjectType::Garment))
	{
		Labels.Add(LOCTEXT("ObjectFilterMenuGarment", "Garment Obejcts"));
	}
	else if (Has(WeftaObjectType::Avatar))
	{
		Labels.Add(LOCTEXT("ObjectFilterMenuAvatar", "Avatar Obejcts"));
	}
	else if (Has(WeftaObjectType::Outfit))
	{
		Labels.Add(LOCTEXT("ObjectFilterMenuOutfit", "Outfit Obejcts"));
	}
	else if (Has(WeftaObjectType::Prop))
	{
		Labels.Add(LOCTEXT("ObjectFilterMenuProp", "Prop Obejcts"));
	}
	// The owner may add labels of its own, which are joined after this one.
	OnGetFilterText.ExecuteIfBound(Labels);

	if (Labels.Num() == 0)
	{
		return LOCTEXT("ShowingNoneLabel", "Filters.\nShift-clicking on items will 'pin' them to the skeleton tree.");
	}
	// Labels after the first are joined with commas, e.g. two labels A and B give "Showing: A, B",
	// followed by the pin hint on a new line.
	FText Text = FText::Format(LOCTEXT("FilterMenuLabelFormatStart", "Showing: {0}"), Labels[0]);
	for (int32 Index = 1; Index < Labels.Num(); ++Index)
	{
		Text = FText::Format(LOCTEXT("FilterMenuLabelFormat", "{0}, {1}"), Text, Labels[Index]);
	}
	return FText::Format(
		LOCTEXT("FilterMenuLabelFormatEnd", "{0}\nShift-clicking on items will 'pin' them to the Wefta tree."), Text);
}

TSharedPtr<SWidget> SZEVWeftaTree::BuildContextMenu()
{
	FMenuBuilder MenuBuilder(true, UICommandList, Extender);
	const TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected = GetSelectedItems();
	// A single selected row whose name contains Fur, in any case, hides the delete entry for the
	// whole selection.
	const bool bAnyFur = Selected.ContainsByPredicate([](const TSharedPtr<IZEVWeftaTreeItem>& Item) {
		return Item->GetRowItemName().ToString().Contains(TEXT("Fur"), ESearchCase::IgnoreCase);
	});
	if (!bAnyFur && Selected.ContainsByPredicate(&IsTreeItem))
	{
		MenuBuilder.BeginSection(
			TEXT("ZEVWeftaTreeSelectedItemsActions"), LOCTEXT("SelectedActions", "Selected Item Actions"));
		MenuBuilder.AddMenuEntry(FZEVWeftaTreeCommands::Get().DeleteSelectedRows);
		MenuBuilder.EndSection();
	}
	// Returned even when it holds no entries.
	return MenuBuilder.MakeWidget();
}

bool SZEVWeftaTree::CanDeleteSelectedRows() const
{
	// Enables the delete command, its key binding included; it does not apply the Fur-name rule of
	// BuildContextMenu.
	return GetSelectedItems().ContainsByPredicate(&IsTreeItem);
}

void SZEVWeftaTree::OnDeleteSelectedRows()
{
	// A copy, taken before any removal changes the selection.
	const TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected = GetSelectedItems();
	if (!Selected.ContainsByPredicate(&IsTreeItem))
	{
		return;
	}
	// Without the editor window nothing is removed, but the tree is still rebuilt.
	if (const TSharedPtr<IZEVWeftaEditor> Editor = WeftaEditor.Pin())
	{
		for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Selected)
		{
			if (!IsTreeItem(Item))
			{
				continue;
			}
			// Fur goes with its garment; a row whose component is gone has nothing left to remove.
			USceneComponent* Component = Item->GetPreviewSceneComponent();
			if (Component == nullptr)
			{
				UE_LOG(LogTemp, Warning, TEXT("Wefta tree: a selected %s row has no component left; not deleted"),
					*Item->GetRowItemName().ToString());
				continue;
			}
			if (!IsGroom(Component))
			{
				// The editor receives the item's object type as an int32 together with the
				// component.
				Editor->RemoveObjectComponent(static_cast<int32>(Item->GetObjectType()), Component);
			}
		}
	}
	// Rebuilding drops the removed rows; rows still present regain their selection.
	RebuildTree();
}

void SZEVWeftaTree::OnFocusCamera()
{
	// Viewports are focused even when nothing is selected.
	if (const TSharedPtr<IZEVWeftaEditor> Editor = WeftaEditor.Pin())
	{
		Editor->FocusViewports();
	}
	const TArray<TSharedPtr<IZEVWeftaTreeItem>> Selected = GetSelectedItems();
	if (Selected.Num() == 0)
	{
		return;
	}
	// Only the first selected item is brought into view; every ancestor is expanded because a row
	// under a collapsed parent has no place to scroll to.
	for (TSharedPtr<IZEVWeftaTreeItem> Parent = Selected[0]->GetParent(); Parent.IsValid();
		 Parent = Parent->GetParent())
	{
		TreeView->SetItemExpansion(Parent, true);
	}
	TreeView->RequestScrollIntoView(Selected[0]);
}

void SZEVWeftaTree::HandleSelectionChanged(TSharedPtr<IZEVWeftaTreeItem> Selection, ESelectInfo::Type SelectInfo)
{
	(void)Selection;
	(void)SelectInfo;
	// The arguments are ignored and the whole current selection is sent every time; the list can
	// hold null for a row whose component is gone.
	TArray<USceneComponent*> Components;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : GetSelectedItems())
	{
		Components.Add(Item->GetPreviewSceneComponent());
	}
	const TSharedPtr<IZEVWeftaEditor> Editor = WeftaEditor.Pin();
	if (!Editor.IsValid())
	{
		UE_LOG(LogTemp, Warning, TEXT("Wefta tree: the selection changed without its window; not handed on"));
		return;
	}
	// False: the window takes the list without selecting back into the tree.
	Editor->SetSelectedComponents(Components, false);
}

void SZEVWeftaTree::HandleItemDoubleClicked(TSharedPtr<IZEVWeftaTreeItem> Item)
{
	if (Item.IsValid())
	{
		Item->OnItemDoubleClicked();
	}
}

void SZEVWeftaTree::SetItemExpansionDeep(TSharedPtr<IZEVWeftaTreeItem> Item, bool bExpand)
{
	if (!Item.IsValid())
	{
		return;
	}
	TreeView->SetItemExpansion(Item, bExpand);
	// Walks all children rather than the filtered ones, so descendants hidden by the filter change
	// too.
	for (const TSharedPtr<IZEVWeftaTreeItem>& Child : Item->GetChildren())
	{
		SetItemExpansionDeep(Child, bExpand);
	}
}

void SZEVWeftaTree::SelectItemsByPredicate(
	TFunctionRef<bool(const TSharedRef<IZEVWeftaTreeItem>& Item, bool& bInOutExpand)> Predicate) const
{
	struct FAccepted
	{
		TSharedPtr<IZEVWeftaTreeItem> Item;
		bool bExpand;
	};
	TArray<FAccepted> Accepted;
	// Hidden rows are never offered to the predicate; it sees each visible row once and may set
	// bExpand.
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : LinearItems)
	{
		if (Item->GetFilterResult() == EZEVWeftaTreeFilterResult::Hidden)
		{
			continue;
		}
		bool bExpand = false;
		if (Predicate(Item.ToSharedRef(), bExpand))
		{
			Accepted.Add({Item, bExpand});
		}
	}
	// The accepted rows replace the previous selection rather than adding to it.
	TreeView->ClearSelection();
	for (const FAccepted& Entry : Accepted)
	{
		TreeView->SetItemSelection(Entry.Item, true, ESelectInfo::Direct);
		if (!Entry.bExpand)
		{
			continue;
		}
		// An accepted parent expands to show its children; an accepted leaf expands its parent so
		// that the leaf itself is visible.
		if (Entry.Item->GetChildren().Num() > 0)
		{
			TreeView->SetItemExpansion(Entry.Item, true);
		}
		else if (const TSharedPtr<IZEVWeftaTreeItem> Parent = Entry.Item->GetParent())
		{
			TreeView->SetItemExpansion(Parent, true);
		}
	}
	if (Accepted.Num() > 0)
	{
		// Only the last accepted row is scrolled to.
		TreeView->RequestScrollIntoView(Accepted.Last().Item);
	}
}

void SZEVWeftaTree::SelectItemsByName(const FName& Name, ESelectInfo::Type SelectInfo)
{
	// Guard against re-entry: a selection change made here that calls back into SelectItemsByName
	// or DeselectAll returns at once; TGuardValue resets the flag when the function returns.
	if (bSelecting)
	{
		return;
	}
	TGuardValue<bool> Guard(bSelecting, true);
	// Adds to the existing selection without clearing it, selecting every visible row of that
	// name.
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : LinearItems)
	{
		if (Item->GetFilterResult() != EZEVWeftaTreeFilterResult::Hidden && Item->GetRowItemName() == Name)
		{
			TreeView->SetItemSelection(Item, true, SelectInfo);
			TreeView->RequestScrollIntoView(Item);
		}
	}
}

void SZEVWeftaTree::DeselectAll()
{
	if (bSelecting)
	{
		return;
	}
	TGuardValue<bool> Guard(bSelecting, true);
	TreeView->ClearSelection();
}

TArray<TSharedPtr<IZEVWeftaTreeItem>> SZEVWeftaTree::GetSelectedItems() const
{
	// Empty before BuildTreeView has made the view, e.g. during Construct.
	return TreeView.IsValid() ? TreeView->GetSelectedItems() : TArray<TSharedPtr<IZEVWeftaTreeItem>>();
}

FDelegateHandle SZEVWeftaTree::RegisterOnSelectionChanged(const FOnZEVWeftaTreeSelectionChanged& Delegate)
{
	return SelectionChangedEvent.Add(Delegate);
}

void SZEVWeftaTree::UnregisterOnSelectionChanged(FDelegateHandle DelegateHandle)
{
	// An invalid handle is ignored.
	if (DelegateHandle.IsValid())
	{
		SelectionChangedEvent.Remove(DelegateHandle);
	}
}

TSharedPtr<SWidget> SZEVWeftaTree::GetSearchWidget() const
{
	return SearchBox;
}

FReply SZEVWeftaTree::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	// The tree's own bindings get the key first; unmatched keys go to the base widget.
	if (UICommandList.IsValid() && UICommandList->ProcessCommandBindings(InKeyEvent))
	{
		return FReply::Handled();
	}
	return IZEVWeftaTree::OnKeyDown(MyGeometry, InKeyEvent);
}

// Nothing is reported: the saved component pointers are only compared and live no longer than one
// rebuild.
void SZEVWeftaTree::AddReferencedObjects(FReferenceCollector& Collector)
{
	(void)Collector;
}

#undef LOCTEXT_NAMESPACE
