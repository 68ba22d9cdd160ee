// Copyright ZEV. All Rights Reserved.

#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Widgets/Input/SSearchBox.h"
#include "Widgets/Layout/SScrollBorder.h"
#include "Widgets/SOverlay.h"
#include "Widgets/Text/STextBlock.h"
#include "Widgets/Views/SExpanderArrow.h"
#include "Widgets/Views/SHeaderRow.h"
#include "Widgets/Views/STableRow.h"
#include "Widgets/Views/STreeView.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct FNode
{
	FString Name;
	TArray<TSharedPtr<FNode>> Children;
};
using FNodePtr = TSharedPtr<FNode>;

// Children are moved into the node, so the argument array is left empty.
FNodePtr MakeNode(const TCHAR* Name, TArray<FNodePtr> Children = {})
{
	FNodePtr Node = MakeShared<FNode>();
	Node->Name = Name;
	Node->Children = MoveTemp(Children);
	return Node;
}

// A row with a name column: the expander arrow and the node's name.
class SNodeRow : public SMultiColumnTableRow<FNodePtr>
{
public:
	SLATE_BEGIN_ARGS(SNodeRow) {}
	SLATE_ARGUMENT(FNodePtr, Node)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, const TSharedRef<STableViewBase>& OwnerTable)
	{
		Node = InArgs._Node;
		SMultiColumnTableRow<FNodePtr>::Construct(FTableRowArgs(), OwnerTable);
	}

	// The header has one column, so any other column name fails the test. The arrow comes first,
	// then the name.
	TSharedRef<SWidget> GenerateWidgetForColumn(const FName& ColumnName) override
	{
		EXPECT_EQ(ColumnName, FName(TEXT("Name")));
		return SNew(SHorizontalBox) + SHorizontalBox::Slot().AutoWidth()[SNew(SExpanderArrow, SharedThis(this))] +
			SHorizontalBox::Slot()[SNew(STextBlock).Text(FText::FromString(Node->Name))];
	}

	FNodePtr Node;
};

// One selection-changed call. Item is empty when the node is null, as when the selection is
// cleared.
struct FSelectionSignal
{
	FString Item;
	ESelectInfo::Type Info;
};

class TreeViewTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		FSlateApplication::Create();
		// Coat (with Fur), Body (with Hair) and Hat, all collapsed. The first tick below generates
		// only the three root rows.
		Roots = {MakeNode(TEXT("Coat"), {MakeNode(TEXT("Fur"))}), MakeNode(TEXT("Body"), {MakeNode(TEXT("Hair"))}),
			MakeNode(TEXT("Hat"))};
		Tree = SNew(STreeView<FNodePtr>)
				   .TreeItemsSource(&Roots)
				   .HeaderRow(SNew(SHeaderRow) +
					   SHeaderRow::Column(TEXT("Name")).DefaultLabel(FText::FromString(TEXT("Name"))))
				   .OnGenerateRow_Lambda([](FNodePtr Node, const TSharedRef<STableViewBase>& Owner) {
					   return StaticCastSharedRef<ITableRow>(SNew(SNodeRow, Owner).Node(Node));
				   })
				   .OnGetChildren_Lambda([](FNodePtr Node, TArray<FNodePtr>& OutChildren) {
					   // Copies the children array on every call, so the view never keeps a
					   // pointer into the node's array.
					   OutChildren = Node->Children;
				   })
				   .OnSelectionChanged_Lambda([this](FNodePtr Node, ESelectInfo::Type Info) {
					   Signals.Add({Node.IsValid() ? Node->Name : FString(), Info});
				   })
				   .OnContextMenuOpening_Lambda([this]() -> TSharedPtr<SWidget> {
					   ++MenusOpened;
					   return SNew(STextBlock).Text(FText::FromString(TEXT("Menu")));
				   });
		FSlateApplication::Get().Tick();
	}

	void TearDown() override
	{
		// The tree is released before shutdown so the widgets go before the application does.
		Tree.Reset();
		FSlateApplication::Shutdown();
	}

	// Finds exactly one generated row whose text matches, so a name must be visible and unique.
	TSharedRef<SWidget> Row(const TCHAR* Name) { return FHeadlessUI::FindOneRowByText(Tree.ToSharedRef(), Name); }

	// The selected items' names in selection order, "A B".
	std::string SelectedNames() const
	{
		// Names are joined with single spaces, e.g. "Coat Hat", in the order GetSelectedItems
		// returns them.
		FString Names;
		for (const FNodePtr& Node : Tree->GetSelectedItems())
		{
			Names += (Names.IsEmpty() ? TEXT("") : TEXT(" ")) + Node->Name;
		}
		return TCHAR_TO_UTF8(*Names);
	}

	TArray<FNodePtr> Roots;
	TSharedPtr<STreeView<FNodePtr>> Tree;
	TArray<FSelectionSignal> Signals;
	int32 MenusOpened = 0;
};

TEST_F(TreeViewTest, RowsFollowTheItemsAtTheNextTickAndChildrenOnlyWhileExpanded)
{
	EXPECT_EQ(Tree->GetNumGeneratedChildren(), 3);
	EXPECT_TRUE(FHeadlessUI::FindRowsByText(Tree.ToSharedRef(), TEXT("Fur")).IsEmpty());

	// Expansion changes at once, but rows change only on the next tick: the count stays at 3 until
	// the tick, then becomes 4 with Fur added.
	EXPECT_TRUE(FHeadlessUI::ClickExpander(Row(TEXT("Coat"))));
	EXPECT_TRUE(Tree->IsItemExpanded(Roots[0]));
	EXPECT_EQ(Tree->GetNumGeneratedChildren(), 3) << "rows change only when the view ticks";
	FSlateApplication::Get().Tick();
	EXPECT_EQ(Tree->GetNumGeneratedChildren(), 4);
	const FString Dump = FHeadlessUI::Dump(Row(TEXT("Fur")));
	EXPECT_TRUE(Dump.Contains(TEXT("(level 1)"))) << TCHAR_TO_UTF8(*Dump);
	EXPECT_TRUE(FHeadlessUI::Dump(Row(TEXT("Coat"))).Contains(TEXT("(expanded)")));
	EXPECT_TRUE(FHeadlessUI::Dump(Row(TEXT("Body"))).Contains(TEXT("(collapsed)")));
	// A leaf has no arrow to click.
	EXPECT_FALSE(FHeadlessUI::FindOneByType(Row(TEXT("Hat")), TEXT("SExpanderArrow"))->IsShown());
}

TEST_F(TreeViewTest, ClicksSelectAsTheEngineDoes)
{
	FHeadlessUI::Click(Row(TEXT("Coat")));
	FHeadlessUI::Click(Row(TEXT("Hat")), /*bControl*/ true);
	EXPECT_EQ(SelectedNames(), "Coat Hat");
	FHeadlessUI::Click(Row(TEXT("Coat")), /*bControl*/ true);
	EXPECT_EQ(SelectedNames(), "Hat");
	FHeadlessUI::Click(Row(TEXT("Hat")));
	FHeadlessUI::Click(Row(TEXT("Coat")), false, /*bShift*/ true);
	EXPECT_EQ(SelectedNames(), "Coat Body Hat") << "a range runs from the last clicked row, in row order";
	FHeadlessUI::Click(Row(TEXT("Body")));
	EXPECT_EQ(SelectedNames(), "Body");
	ASSERT_EQ(Signals.Num(), 6);
	for (const FSelectionSignal& Signal : Signals)
	{
		EXPECT_EQ(Signal.Info, ESelectInfo::OnMouseClick);
	}
	EXPECT_TRUE(FHeadlessUI::Dump(Row(TEXT("Body"))).Contains(TEXT("(selected)")));

	// The click focused the view: the keys move the selection.
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::Down));
	EXPECT_EQ(SelectedNames(), "Hat");
	EXPECT_EQ(Signals.Last().Info, ESelectInfo::OnNavigation);
	EXPECT_FALSE(FHeadlessUI::PressKey(EKeys::Delete)) << "keys the view does not use go on to its parents";
}

// A right click on a selected row keeps the whole selection, while one on an unselected row
// selects only that row. Each right click asks for a new menu, which replaces the open one, and
// Escape closes it.
TEST_F(TreeViewTest, RightClickSelectsAnUnselectedRowAndOpensTheContextMenu)
{
	FHeadlessUI::Click(Row(TEXT("Coat")));
	FHeadlessUI::Click(Row(TEXT("Body")), true);
	FHeadlessUI::RightClick(Row(TEXT("Body")));
	EXPECT_EQ(SelectedNames(), "Coat Body") << "a selected row keeps the selection";
	EXPECT_EQ(MenusOpened, 1);
	ASSERT_TRUE(Tree->GetOpenContextMenu().IsValid());
	EXPECT_EQ(FHeadlessUI::FindByText(Tree.ToSharedRef(), TEXT("Menu")).Num(), 1);

	FHeadlessUI::RightClick(Row(TEXT("Hat")));
	EXPECT_EQ(SelectedNames(), "Hat");
	EXPECT_EQ(MenusOpened, 2);
	EXPECT_EQ(FHeadlessUI::FindByText(Tree.ToSharedRef(), TEXT("Menu")).Num(), 1) << "one menu open at a time";
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::Escape));
	EXPECT_FALSE(Tree->GetOpenContextMenu().IsValid());
}

// Coat is removed from the items while Coat and Hat are selected. The refresh and tick drop Coat
// from the selection, and one Direct signal reports Hat, the item still selected.
TEST_F(TreeViewTest, ItemsThatLeaveTheTreeLeaveTheSelectionWithADirectSignal)
{
	Tree->SetItemSelection(Roots[0], true);
	Tree->SetItemSelection(Roots[2], true);
	Signals.Reset();
	Roots.RemoveAt(0);
	Tree->RequestTreeRefresh();
	FSlateApplication::Get().Tick();
	EXPECT_EQ(SelectedNames(), "Hat");
	ASSERT_EQ(Signals.Num(), 1);
	EXPECT_EQ(Signals[0].Item, TEXT("Hat"));
	EXPECT_EQ(Signals[0].Info, ESelectInfo::Direct);

	// A refresh that loses nothing signals nothing.
	Tree->RequestTreeRefresh();
	FSlateApplication::Get().Tick();
	EXPECT_EQ(Signals.Num(), 1);
	// The first clear signals with a null node (an empty Item), while the second finds nothing
	// selected and signals nothing.
	Tree->ClearSelection();
	Tree->ClearSelection();
	EXPECT_EQ(Signals.Num(), 2) << "clearing an empty selection signals nothing";
}

// The inner block destroys the widgets before Shutdown. Typing "Fu" raises one change per
// character: "F", then "Fu".
TEST(SlateViewWidgets, SearchBoxReportsEachCharacterAndTagMetaDataNamesTheWidget)
{
	FSlateApplication::Create();
	{
		TArray<FString> Changes;
		TSharedRef<SOverlay> Root = SNew(SOverlay) +
			SOverlay::Slot()[SNew(SSearchBox)
								 .AddMetaData<FTagMetaData>(TEXT("Search"))
								 .OnTextChanged_Lambda([&Changes](const FText& Text) {
									 Changes.Add(Text.ToString());
								 })];
		const TSharedRef<SWidget> Box = FHeadlessUI::FindOneByTag(Root, TEXT("Search"));
		EXPECT_EQ(Box->GetType(), FName(TEXT("SSearchBox")));
		EXPECT_TRUE(FHeadlessUI::TypeText(Box, TEXT("Fu")));
		EXPECT_EQ(Changes, (TArray<FString>{TEXT("F"), TEXT("Fu")}));
	}
	FSlateApplication::Shutdown();
}
}
