// Copyright ZEV. All Rights Reserved.

#include "Components/SceneComponent.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "Styling/ISlateStyle.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "GroomComponent.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SHeaderRow.h"
#include "WeftaTreeTestFixture.h"

using ZevWeftaCore::WeftaObjectType;

namespace
{
// What the window holds before the tree opens, and the rows the tree shows for it.
struct FHierarchyCase
{
	// Gives the gtest name of the case and is printed by PrintTo, so it must be made only of
	// letters, digits and underscores and be unique in its table.
	const char* Name;
	// Files components into the window before the tree opens; it takes the fixture so it can call
	// AddObject, AddFur or the fake editor directly.
	void (*Fill)(WeftaTreeTest&);
	// In the format of Rows(): rows top to bottom joined by " | ", each row's states in braces; an
	// empty string means no rows at all.
	const char* ExpectedRows;
};

// gtest finds this overload by argument-dependent lookup and prints only the case name in failure
// messages, instead of the raw bytes of the struct.
void PrintTo(const FHierarchyCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

// Leaves the window empty, so the tree has no items and Rows() is "".
void Nothing(WeftaTreeTest&) {}

void GarmentWithFur(WeftaTreeTest& Test)
{
	// The groom hangs directly under the garment's component, giving one child row at level 1 and
	// an expanded garment row.
	Test.AddFur(Test.AddObject(WeftaObjectType::Garment));
}

void GroomBelowAnotherChild(WeftaTreeTest& Test)
{
	// The chain is garment, then a non-groom component, then a groom; only "Garment" is expected,
	// so a groom below a child of another class gets no row.
	Test.AddFur(Test.AddOtherChild(Test.AddObject(WeftaObjectType::Garment)));
}

void FurBelowFur(WeftaTreeTest& Test)
{
	// A groom under a groom nests one level deeper, so the last row is at level 2.
	Test.AddFur(Test.AddFur(Test.AddObject(WeftaObjectType::Avatar)));
}

void OneOfEachTypeBackwards(WeftaTreeTest& Test)
{
	// Filed as Prop, Outfit, Avatar, Garment, yet the rows read Garment | Avatar | Outfit | Prop:
	// row order follows the object type, not the order of filing.
	Test.AddObject(WeftaObjectType::Prop);
	Test.AddObject(WeftaObjectType::Outfit);
	Test.AddObject(WeftaObjectType::Avatar);
	Test.AddObject(WeftaObjectType::Garment);
}

void TwoGarmentsTheSecondWithFur(WeftaTreeTest& Test)
{
	Test.AddObject(WeftaObjectType::Garment);
	// Only this second garment gets the fur, yet the expected rows put the fur under the first
	// garment row.
	Test.AddFur(Test.AddObject(WeftaObjectType::Garment));
}

void EmptyEntryThenGarment(WeftaTreeTest& Test)
{
	// Goes straight to the fake editor to file a null component under Garment, which AddObject
	// would never do; the expected rows hold a single "Garment".
	Test.Editor->AddComponent(static_cast<int32>(WeftaObjectType::Garment), nullptr);
	Test.AddObject(WeftaObjectType::Garment);
}

const FHierarchyCase HierarchyCases[] = {
	{"NoComponentsNoRows", &Nothing, ""},
	{"GarmentWithFur", &GarmentWithFur, "Garment{expanded} | Fur{level 1}"},
	{"OtherChildCutsOffItsSubtree", &GroomBelowAnotherChild, "Garment"},
	{"FurBelowFur", &FurBelowFur, "Avatar{expanded} | Fur{expanded level 1} | Fur{level 2}"},
	{"TypesInBuildOrder", &OneOfEachTypeBackwards, "Garment | Avatar | Outfit | Prop"},
	// Fur rows find their parent by row name, and every garment row reads "Garment".
	{"SecondGarmentsFurJoinsTheFirstGarment", &TwoGarmentsTheSecondWithFur,
		"Garment{expanded} | Fur{level 1} | Garment"},
	{"EmptyEntryOfTheWindowIsSkipped", &EmptyEntryThenGarment, "Garment"},
};

// Each case runs on a fresh fixture, so the gtest SetUp and TearDown of WeftaTreeTest wrap every
// row of the table below.
class WeftaTreeHierarchyTest : public WeftaTreeTest, public ::testing::WithParamInterface<FHierarchyCase>
{
};

TEST_P(WeftaTreeHierarchyTest, RowsFollowTheWindowsComponents)
{
	// Fill must run before OpenTree, because the tree reads the window's components when it is
	// made.
	GetParam().Fill(*this);
	OpenTree();
	EXPECT_EQ(Rows(), GetParam().ExpectedRows);
}

INSTANTIATE_TEST_SUITE_P(Windows, WeftaTreeHierarchyTest, ::testing::ValuesIn(HierarchyCases),
	[](const ::testing::TestParamInfo<FHierarchyCase>& Info) {
	// Test names come out as, for example,
	// Windows/WeftaTreeHierarchyTest.RowsFollowTheWindowsComponents/GarmentWithFur.
	return std::string(Info.param.Name);
});

TEST_F(WeftaTreeTest, AFurRowShowsItsParentsIconAndItsOwnTooltip)
{
	// Gives rows 0 Garment, 1 Fur (under the garment) and 2 Outfit.
	AddFur(AddObject(WeftaObjectType::Garment));
	AddObject(WeftaObjectType::Outfit);
	OpenTree();
	const auto IconOf = [](const TSharedRef<SWidget>& RowWidget) {
		// The row's only image widget; GetImage returns the brush pointer it draws.
		const TSharedRef<SWidget> Image = FHeadlessUI::FindOneByType(RowWidget, TEXT("SImage"));
		return StaticCastSharedRef<SImage>(Image)->GetImage();
	};
	const auto TooltipOf = [](const TSharedRef<SWidget>& RowWidget) {
		return std::string(
			TCHAR_TO_UTF8(*FHeadlessUI::FindOneByType(RowWidget, TEXT("STextBlock"))->GetToolTipText().ToString()));
	};
	// The brushes are compared by pointer, so each check passes only for the very brush object
	// that the style set holds under that key.
	const ISlateStyle& Style = FZEVWeftaEditorStyle::Get();
	EXPECT_EQ(IconOf(Row(0)), Style.GetBrush(TEXT("ZEVWeftaTreeItem.Icon_Garment")));
	EXPECT_EQ(IconOf(Row(1)), Style.GetBrush(TEXT("ZEVWeftaTreeItem.Icon_Garment")));
	// The Outfit row shows the blank black brush rather than an outfit icon.
	EXPECT_EQ(IconOf(Row(2)), Style.GetBrush(TEXT("ZEVWeftaTreeItem.Icon_BlankBlack")));
	EXPECT_EQ(TooltipOf(Row(0)), "This is Garment");
	EXPECT_EQ(TooltipOf(Row(1)), "This is Fur");
	EXPECT_EQ(TooltipOf(Row(2)), "This is Outfit");
}

TEST_F(WeftaTreeTest, ASearchListsMatchesFlatAndClearingItRestoresTheHierarchy)
{
	AddFur(AddObject(WeftaObjectType::Garment));
	AddFur(AddObject(WeftaObjectType::Avatar));
	OpenTree();
	ASSERT_EQ(Rows(), "Garment{expanded} | Fur{level 1} | Avatar{expanded} | Fur{level 1}");

	// "fur" matches both fur rows; the search list shows them flat, with no expansion state and no
	// level.
	TypeSearch(TEXT("fur"));
	EXPECT_EQ(Rows(), "Fur | Fur") << "the matches of both objects, flat";
	const TSharedRef<STextBlock> Label =
		StaticCastSharedRef<STextBlock>(FHeadlessUI::FindOneByType(Row(0), TEXT("STextBlock")));
	EXPECT_EQ(Label->GetHighlightText().ToString(), TEXT("fur")) << "the label highlights the live search text";

	// Erasing all three characters empties the search, and the rows come back with their levels
	// and expansion as before.
	EraseSearch(3);
	EXPECT_EQ(Rows(), "Garment{expanded} | Fur{level 1} | Avatar{expanded} | Fur{level 1}");
}

TEST_F(WeftaTreeTest, ASearchIgnoresTheObjectFilterUntilItIsCleared)
{
	AddObject(WeftaObjectType::Garment);
	AddFur(AddObject(WeftaObjectType::Avatar));
	OpenTree();
	// "a" matches "Garment" and "Avatar" but not "Fur", so the avatar's fur row drops out.
	TypeSearch(TEXT("a"));
	ASSERT_EQ(Rows(), "Garment | Avatar");

	// Opens the filter menu and chooses the garment entry by its tag; Tick lets the rows follow.
	FHeadlessUI::Click(FilterButton());
	FHeadlessUI::Click(FHeadlessUI::FindOneByTag(FilterButton(), TEXT("ShowGarmentObjects")));
	Tick();
	EXPECT_EQ(Rows(), "Garment | Avatar") << "the list does not follow the object filter while searching";
	// The tooltip already names the chosen filter while the search keeps the list unchanged.
	EXPECT_EQ(FilterButton()->GetToolTipText().ToString(),
		TEXT("Showing: Garment Obejcts\nShift-clicking on items will 'pin' them to the Wefta tree."));

	// One erased character empties the search, and only then does the garment filter take effect.
	EraseSearch(1);
	EXPECT_EQ(Rows(), "Garment") << "an avatar and its fur are hidden by the garment filter";
}

// The filter menu's entries, the one chosen and the tooltip they leave.
struct FObjectFilterCase
{
	// Both the gtest name and the PrintTo text.
	const char* Name;
	// Tag of the menu entry to click.
	const TCHAR* Entry;
	// The rows after choosing the entry, in Rows() format.
	const char* ExpectedRows;
	// The filter button's tooltip after choosing the entry.
	const TCHAR* ExpectedTooltip;
};

void PrintTo(const FObjectFilterCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

const FObjectFilterCase ObjectFilterCases[] = {
	{"All", TEXT("ShowAllObjects"), "Garment | Avatar{expanded} | Fur{level 1}",
		TEXT("Showing: Obejcts\nShift-clicking on items will 'pin' them to the Wefta tree.")},
	{"GarmentOnly", TEXT("ShowGarmentObjects"), "Garment",
		TEXT("Showing: Garment Obejcts\nShift-clicking on items will 'pin' them to the Wefta tree.")},
	{"AvatarOnly", TEXT("ShowAvatarObjects"), "Avatar{expanded} | Fur{level 1}",
		TEXT("Showing: Avatar Obejcts\nShift-clicking on items will 'pin' them to the Wefta tree.")},
};

class WeftaTreeObjectFilterTest : public WeftaTreeTest, public ::testing::WithParamInterface<FObjectFilterCase>
{
};

TEST_P(WeftaTreeObjectFilterTest, TheChosenEntryFiltersTheRowsAndNamesItselfInTheTooltip)
{
	AddObject(WeftaObjectType::Garment);
	AddFur(AddObject(WeftaObjectType::Avatar));
	OpenTree();
	// Another entry first, so that every case changes the filter.
	FHeadlessUI::Click(FilterButton());
	// Picks an entry other than the case's, the avatar one for GarmentOnly and the garment one
	// otherwise, so that the second click always changes the filter.
	const TCHAR* Other = FCString::Strcmp(GetParam().Entry, TEXT("ShowGarmentObjects")) == 0
		? TEXT("ShowAvatarObjects")
		: TEXT("ShowGarmentObjects");
	FHeadlessUI::Click(FHeadlessUI::FindOneByTag(FilterButton(), Other));
	FHeadlessUI::Click(FHeadlessUI::FindOneByTag(FilterButton(), GetParam().Entry));
	Tick();

	EXPECT_EQ(Rows(), GetParam().ExpectedRows);
	EXPECT_EQ(FilterButton()->GetToolTipText().ToString(), GetParam().ExpectedTooltip);
	// Each of the three entries must be checked exactly when it is the case's entry; the ASSERT
	// fails if an entry gives no readable check state.
	for (const TCHAR* Entry : {TEXT("ShowAllObjects"), TEXT("ShowGarmentObjects"), TEXT("ShowAvatarObjects")})
	{
		ECheckBoxState State = ECheckBoxState::Undetermined;
		ASSERT_TRUE(FHeadlessUI::FindOneByTag(FilterButton(), Entry)->GetReadableCheckState(State));
		EXPECT_EQ(State == ECheckBoxState::Checked, FCString::Strcmp(Entry, GetParam().Entry) == 0)
			<< TCHAR_TO_UTF8(Entry);
	}
}

INSTANTIATE_TEST_SUITE_P(Entries, WeftaTreeObjectFilterTest, ::testing::ValuesIn(ObjectFilterCases),
	[](const ::testing::TestParamInfo<FObjectFilterCase>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(WeftaTreeTest, AFurRowAmongTheSelectionEmptiesTheContextMenu)
{
	USceneComponent* Garment = AddObject(WeftaObjectType::Garment);
	AddFur(Garment);
	OpenTree();

	// A click, then a ctrl-click, selects the garment and its fur; right-clicking with the fur
	// among the selection must offer no Delete entry.
	FHeadlessUI::Click(Row(0));
	FHeadlessUI::Click(Row(1), /*bControl*/ true);
	FHeadlessUI::RightClick(Row(1));
	EXPECT_TRUE(FHeadlessUI::FindByText(Tree.ToSharedRef(), TEXT("Delete")).IsEmpty());

	// A plain click leaves only the garment selected, so the context menu has one delete entry
	// under its "Selected Item Actions" heading.
	FHeadlessUI::Click(Row(0));
	FHeadlessUI::RightClick(Row(0));
	const TArray<TSharedRef<SWidget>> Deletes = FHeadlessUI::FindByTag(Tree.ToSharedRef(), TEXT("DeleteSelectedRows"));
	ASSERT_EQ(Deletes.Num(), 1);
	EXPECT_EQ(FHeadlessUI::FindByText(Tree.ToSharedRef(), TEXT("Selected Item Actions")).Num(), 1);
	FHeadlessUI::Click(Deletes[0]);
	Tick();
	// The fake editor records each removal with its object type and component.
	ASSERT_EQ(Editor->RemoveCalls.Num(), 1);
	EXPECT_EQ(Editor->RemoveCalls[0].ObjectType, static_cast<int32>(WeftaObjectType::Garment));
	EXPECT_EQ(Editor->RemoveCalls[0].Component, Garment);
	EXPECT_EQ(Rows(), "") << "the tree rebuilds from what the window holds";
}

TEST_F(WeftaTreeTest, DeleteRemovesGarmentsAndAvatarsButNeverFur)
{
	USceneComponent* Garment = AddObject(WeftaObjectType::Garment);
	AddFur(Garment);
	AddFur(AddObject(WeftaObjectType::Avatar));
	OpenTree();

	// Rows 1 and 3 are the two fur rows; Delete is handled (returns true) but removes nothing.
	FHeadlessUI::Click(Row(1));
	FHeadlessUI::Click(Row(3), true);
	EXPECT_TRUE(PressInTree(EKeys::Delete));
	EXPECT_TRUE(Editor->RemoveCalls.IsEmpty()) << "fur alone removes nothing";
	// With the fur rows selected, their parents show as highlighted.
	EXPECT_EQ(Rows(),
		"Garment{highlighted expanded} | Fur{selected level 1} | Avatar{highlighted expanded} | Fur{selected level 1}")
		<< "the rebuilt rows keep their selection";

	// Garment and its fur are selected; only the garment is passed on for removal, and its fur row
	// goes with it.
	FHeadlessUI::Click(Row(0));
	FHeadlessUI::Click(Row(1), true);
	EXPECT_TRUE(PressInTree(EKeys::Delete));
	ASSERT_EQ(Editor->RemoveCalls.Num(), 1);
	EXPECT_EQ(Editor->RemoveCalls[0].Component, Garment);
	EXPECT_EQ(Rows(), "Avatar{expanded} | Fur{level 1}");
}

TEST_F(WeftaTreeTest, KeysTypedIntoTheSearchBoxStayThere)
{
	AddObject(WeftaObjectType::Garment);
	OpenTree();
	FHeadlessUI::Click(Row(0));
	// Clicking a row put the focus in the tree; moving it to the search box must keep Delete and F
	// away from the tree's key handling.
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(SearchBox()));
	FHeadlessUI::PressKey(EKeys::Delete);
	FHeadlessUI::PressKey(EKeys::F);
	EXPECT_TRUE(Editor->RemoveCalls.IsEmpty()) << "Delete edits the search text, not the tree";
	EXPECT_EQ(Editor->FocusViewportsCount, 0) << "F types, it does not focus the camera";
}

TEST_F(WeftaTreeTest, DeleteSkipsARowWhoseComponentIsGone)
{
	USceneComponent* Garment = AddObject(WeftaObjectType::Garment);
	USceneComponent* Avatar = AddObject(WeftaObjectType::Avatar);
	OpenTree();
	FHeadlessUI::Click(Row(0));
	FHeadlessUI::Click(Row(1), true);
	// The garment goes away behind the tree's back: the window forgets it and it is collected.
	Editor->ObjectComponents.FindOrAdd(static_cast<int32>(WeftaObjectType::Garment)).Reset();
	// Rooting the avatar keeps it alive through the collection while the garment, marked as
	// garbage, is collected; the avatar is unrooted again at once.
	Avatar->AddToRoot();
	Garment->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	Avatar->RemoveFromRoot();

	// The garment row is still selected, but its component is gone, so only the avatar reaches the
	// window.
	EXPECT_TRUE(PressInTree(EKeys::Delete));
	ASSERT_EQ(Editor->RemoveCalls.Num(), 1) << "only the avatar's component is left to remove";
	EXPECT_EQ(Editor->RemoveCalls[0].Component, Avatar);
}

TEST_F(WeftaTreeTest, TheWindowAndTheTreeKeepOneSelection)
{
	USceneComponent* Garment = AddObject(WeftaObjectType::Garment);
	UGroomComponent* Fur = AddFur(Garment);
	USceneComponent* Avatar = AddObject(WeftaObjectType::Avatar);
	OpenTree();

	FHeadlessUI::Click(Row(0));
	FHeadlessUI::Click(Row(1), true);
	// A click and a ctrl-click in the tree hand both components to the window.
	EXPECT_EQ(WindowSelection(), Describe({Garment, Fur}));
	EXPECT_FALSE(Editor->SelectionCalls.Last().bSyncViewportAndTree) << "the window does not select back";

	// The window selects the avatar, as a click in the viewport does.
	Tree->SelectItemsByPredicate([Avatar](const TSharedRef<IZEVWeftaTreeItem>& Item, bool&) {
		return Item->GetPreviewSceneComponent() == Avatar;
	});
	Tick();
	// The new selection replaces the old one, so the garment and the fur are no longer selected.
	EXPECT_EQ(Rows(), "Garment{expanded} | Fur{level 1} | Avatar{selected}");
	EXPECT_EQ(WindowSelection(), Describe({Avatar}));
	// The fake editor's own record of selected components agrees with what the tree reported.
	EXPECT_EQ(Describe(Editor->GetSelectedComponents()), Describe({Avatar}));
}

TEST_F(WeftaTreeTest, ARebuildKeepsTheSelectionOfItemsThatStillExist)
{
	USceneComponent* Garment = AddObject(WeftaObjectType::Garment);
	USceneComponent* Avatar = AddObject(WeftaObjectType::Avatar);
	OpenTree();
	FHeadlessUI::Click(Row(0));
	FHeadlessUI::Click(Row(1), true);

	// Emptying the avatar entry and rebuilding drops the avatar's row while the garment row keeps
	// its selection.
	Editor->ObjectComponents.FindOrAdd(static_cast<int32>(WeftaObjectType::Avatar)).Reset();
	Tree->RebuildTree();
	Tick();
	EXPECT_EQ(Rows(), "Garment{selected}");
	EXPECT_EQ(WindowSelection(), Describe({Garment})) << "the avatar left the selection with its row";
	(void)Avatar;
}

TEST_F(WeftaTreeTest, FocusWithNothingSelectedOnlyAsksTheWindow)
{
	USceneComponent* Garment = AddObject(WeftaObjectType::Garment);
	AddFur(Garment);
	OpenTree();
	// The garment starts expanded; clicking its expander collapses it, and Tick lets the rows
	// follow.
	FHeadlessUI::ClickExpander(Row(0));
	Tick();
	ASSERT_EQ(Rows(), "Garment{collapsed}");

	// F is handled and asks the window to focus once, even though nothing is selected; the
	// expansion stays as it is.
	EXPECT_TRUE(PressInTree(EKeys::F));
	EXPECT_EQ(Editor->FocusViewportsCount, 1);
	EXPECT_EQ(Rows(), "Garment{collapsed}") << "nothing is expanded";
	EXPECT_TRUE(Tree->GetSelectedItems().IsEmpty());
}

TEST_F(WeftaTreeTest, FocusOpensTheParentsOfTheFirstSelectedRow)
{
	AddFur(AddFur(AddObject(WeftaObjectType::Garment)));
	OpenTree();
	// Selects the deepest fur, then collapses the garment; the garment row shows as highlighted
	// because a descendant is selected.
	FHeadlessUI::Click(Row(2));
	FHeadlessUI::ClickExpander(Row(0));
	Tick();
	ASSERT_EQ(Rows(), "Garment{highlighted collapsed}");

	// F expands every ancestor of the selected row, here the garment and the middle fur, so the
	// deepest fur becomes visible again.
	EXPECT_TRUE(PressInTree(EKeys::F));
	EXPECT_EQ(Editor->FocusViewportsCount, 1);
	EXPECT_EQ(Rows(), "Garment{highlighted expanded} | Fur{highlighted expanded level 1} | Fur{selected level 2}");
}

TEST_F(WeftaTreeTest, ShiftClickOnAnExpanderFoldsTheWholeSubtree)
{
	AddFur(AddFur(AddObject(WeftaObjectType::Garment)));
	OpenTree();
	// Shift makes the collapse recursive; reopening the garment without shift leaves the middle
	// fur folded.
	FHeadlessUI::ClickExpander(Row(0), /*bShift*/ true);
	Tick();
	ASSERT_EQ(Rows(), "Garment{collapsed}");
	FHeadlessUI::ClickExpander(Row(0));
	Tick();
	EXPECT_EQ(Rows(), "Garment{expanded} | Fur{collapsed level 1}") << "the fur below was folded too";
}

TEST_F(WeftaTreeTest, ASelectionWithoutTheWindowIsNotHandedOn)
{
	AddObject(WeftaObjectType::Garment);
	OpenTree();
	// Drops the fixture's reference to the fake window; the click must still select the row in the
	// tree.
	Editor.Reset();
	FHeadlessUI::Click(Row(0));
	EXPECT_EQ(Tree->GetSelectedItems().Num(), 1);
}

TEST_F(WeftaTreeTest, TheViewCanKeepParentsListedForTheirDescendantsOutOfTheSelection)
{
	using FItemPtr = TSharedPtr<IZEVWeftaTreeItem>;
	// Items made by hand, both typed Garment and with no component, so the view is tested without
	// SZEVWeftaTree.
	const FItemPtr Parent =
		MakeShared<FZEVWeftaTreeItem>(TEXT("Garment"), FText::GetEmpty(), WeftaObjectType::Garment, nullptr);
	const FItemPtr Child =
		MakeShared<FZEVWeftaTreeItem>(TEXT("Fur"), FText::GetEmpty(), WeftaObjectType::Garment, nullptr);
	// The link is set both ways: the parent's child list and the child's parent pointer.
	Parent->GetChildren().Add(Child);
	Child->SetParent(Parent);
	// The parent is listed only for its descendant, and the child is a real match.
	Parent->SetFilterResult(EZEVWeftaTreeFilterResult::ShownForDescendant);
	Child->SetFilterResult(EZEVWeftaTreeFilterResult::ShownMatch);
	// The view keeps the address of Roots, so Roots must outlive View.
	const TArray<FItemPtr> Roots = {Parent};
	// Counts the OnSelectionChanged calls.
	int32 Signals = 0;

	const TSharedRef<SZEVWeftaTreeView<FItemPtr>> View =
		SNew(SZEVWeftaTreeView<FItemPtr>)
			.TreeItemsSource(&Roots)
			.HeaderRow(SNew(SHeaderRow) + SHeaderRow::Column(TEXT("Name")))
			.OnGenerateRow_Lambda([](FItemPtr Item, const TSharedRef<STableViewBase>& Owner) {
				return Item->MakeTreeRowWidget(Owner, FText::GetEmpty());
			})
			.OnGetChildren_Lambda([](FItemPtr Item, TArray<FItemPtr>& OutChildren) {
				OutChildren = Item->GetChildren();
			})
			.OnSelectionChanged_Lambda([&Signals](FItemPtr, ESelectInfo::Type) {
				++Signals;
			});
	// Expanding the parent and ticking makes the child's row exist, so it can be clicked.
	View->SetItemExpansion(Parent, true);
	Tick();

	FHeadlessUI::Click(FHeadlessUI::FindOneRowByText(View, TEXT("Fur")));
	// A click on the fur, then a shift-click on the garment, selects the range of both rows.
	FHeadlessUI::Click(FHeadlessUI::FindOneRowByText(View, TEXT("Garment")), false, /*bShift*/ true);
	EXPECT_EQ(View->GetNumItemsSelected(), 2) << "parents stay selectable unless the editor asks otherwise";

	// With hiding switched on, the same range leaves only the child selected, because the parent
	// is listed only for its descendant.
	View->SetHideParentsWhileFiltering(true);
	// Only the signals of the second round are counted.
	Signals = 0;
	FHeadlessUI::Click(FHeadlessUI::FindOneRowByText(View, TEXT("Fur")));
	FHeadlessUI::Click(FHeadlessUI::FindOneRowByText(View, TEXT("Garment")), false, true);
	ASSERT_EQ(View->GetNumItemsSelected(), 1);
	EXPECT_EQ(View->GetSelectedItems()[0], Child);
	EXPECT_EQ(Signals, 4) << "the click, the range, then the clearing and the kept items";
}
}
