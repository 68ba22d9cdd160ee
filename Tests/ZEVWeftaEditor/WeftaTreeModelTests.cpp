// Copyright ZEV. All Rights Reserved.

#include "Editor/WeftaTree/IZEVWeftaTree.h"
#include "Editor/WeftaTree/ZEVWeftaTreeBuilder.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/TextFilterExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <string>

using ZevWeftaCore::WeftaObjectType;

namespace
{
// Builds a bare item with an empty tooltip text and a null last argument; Type defaults to
// Garment, which the icon table below maps to its own brush.
TSharedPtr<IZEVWeftaTreeItem> MakeItem(const TCHAR* Name, WeftaObjectType Type = WeftaObjectType::Garment)
{
	return MakeShared<FZEVWeftaTreeItem>(FName(Name), FText::GetEmpty(), Type, nullptr);
}

// The names of the items, "A B C".
std::string Names(const TArray<TSharedPtr<IZEVWeftaTreeItem>>& Items)
{
	FString Result;
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : Items)
	{
		// The separator is added only once Result holds a name, so an empty array yields "" and
		// one item yields its name with no leading space.
		Result += (Result.IsEmpty() ? TEXT("") : TEXT(" ")) + Item->GetRowItemName().ToString();
	}
	// Converted to UTF-8 so EXPECT_EQ can compare against narrow string literals and gtest prints
	// readable values on failure.
	return TCHAR_TO_UTF8(*Result);
}

// The expected layout: bAddToHead puts an item first among its siblings (the roots, or a parent's
// children), while LinearItems keeps the order of the Add calls, so Strand comes before Fur under
// Garment but Avatar still ends the linear list.
TEST(WeftaTreeBuilderOutput, AddToHeadLeadsTheSiblingsButEndsTheLinearList)
{
	TArray<TSharedPtr<IZEVWeftaTreeItem>> Items;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> LinearItems;
	FZEVWeftaTreeBuilderOutput Output(Items, LinearItems);
	const FName ItemType = FZEVWeftaTreeItem::GetTypeId();

	Output.Add(MakeItem(TEXT("Garment")), NAME_None, ItemType);
	Output.Add(MakeItem(TEXT("Fur")), TEXT("Garment"), ItemType);
	Output.Add(MakeItem(TEXT("Strand")), TEXT("Garment"), ItemType, /*bAddToHead*/ true);
	Output.Add(MakeItem(TEXT("Avatar")), NAME_None, ItemType, /*bAddToHead*/ true);

	// Avatar was added to the head of the roots, so Garment sits at index 1, which the next checks
	// rely on.
	EXPECT_EQ(Names(Items), "Avatar Garment");
	EXPECT_EQ(Names(Items[1]->GetChildren()), "Strand Fur");
	EXPECT_EQ(Names(LinearItems), "Garment Fur Strand Avatar");
	// A child is expected to point back at its parent, and a root to have no parent.
	EXPECT_EQ(Items[1]->GetChildren()[0]->GetParent(), Items[1]);
	EXPECT_FALSE(Items[0]->GetParent().IsValid());
}

// Both items are named "Garment", so each successful lookup must return the one added first; a
// type list is expected to match when any one of its entries matches.
TEST(WeftaTreeBuilderOutput, FindTakesTheFirstItemOfTheNameAndOneOfTheTypes)
{
	TArray<TSharedPtr<IZEVWeftaTreeItem>> Items;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> LinearItems;
	FZEVWeftaTreeBuilderOutput Output(Items, LinearItems);
	const TSharedPtr<IZEVWeftaTreeItem> First = MakeItem(TEXT("Garment"));
	const TSharedPtr<IZEVWeftaTreeItem> Second = MakeItem(TEXT("Garment"));
	Output.Add(First, NAME_None, {});
	Output.Add(Second, NAME_None, {});

	// An empty type list places no restriction on the type.
	EXPECT_EQ(Output.Find(TEXT("Garment"), {}), First) << "no types: any item of the name";
	EXPECT_EQ(Output.Find(TEXT("Garment"), {FName(TEXT("Other")), FZEVWeftaTreeItem::GetTypeId()}), First);
	// Passing the interface's type id still finds the concrete item, so the check is expected to
	// accept the ids of the types an item derives from, not only its own.
	EXPECT_EQ(Output.Find(TEXT("Garment"), IZEVWeftaTreeItem::GetTypeId()), First) << "an item is also its interface";
	// The name exists but no type in the list matches, so nothing is returned.
	EXPECT_FALSE(Output.Find(TEXT("Garment"), FName(TEXT("Other"))).IsValid());
	EXPECT_FALSE(Output.Find(TEXT("Avatar"), {}).IsValid());
}

// The copy is expected to keep the name, parent, object type and filter result, while a plain
// stack copy has no shared pointer owning it.
TEST(WeftaTreeItem, CopiesCarryTheFieldsButNotTheOwner)
{
	const TSharedPtr<IZEVWeftaTreeItem> Parent = MakeItem(TEXT("Garment"));
	const TSharedRef<FZEVWeftaTreeItem> Original =
		MakeShared<FZEVWeftaTreeItem>(TEXT("Fur"), FText::FromString(TEXT("tip")), WeftaObjectType::Avatar, nullptr);
	Original->SetParent(Parent);
	Original->SetFilterResult(EZEVWeftaTreeFilterResult::ShownMatch);

	FZEVWeftaTreeItem Copy(*Original);
	EXPECT_EQ(Copy.GetRowItemName(), FName(TEXT("Fur")));
	EXPECT_EQ(Copy.GetParent(), Parent);
	EXPECT_EQ(Copy.GetObjectType(), WeftaObjectType::Avatar);
	EXPECT_EQ(Copy.GetFilterResult(), EZEVWeftaTreeFilterResult::ShownMatch);
	EXPECT_FALSE(Copy.DoesSharedInstanceExist()) << "a copy is a new item no pointer owns";

	// Target is made from a second copy so it has its own shared owner; move-assigning Copy into
	// it must leave AsShared pointing at Target itself rather than at anything carried over from
	// Copy.
	const TSharedRef<FZEVWeftaTreeItem> Target = MakeShared<FZEVWeftaTreeItem>(FZEVWeftaTreeItem(Copy));
	*Target = MoveTemp(Copy);
	EXPECT_EQ(Target->GetTypeName(), FZEVWeftaTreeItem::GetTypeId());
	EXPECT_EQ(&Target->AsShared().Get(), &Target.Get()) << "assignment keeps the target's owner";
}

// One row per parameterized case; Name becomes the suffix of the generated test name, so it must
// be a unique identifier of letters, digits or underscores.
struct FIconCase
{
	const char* Name;
	WeftaObjectType Type;
	const TCHAR* Brush;
};

// Outfit and Invalid both fall back to the blank black brush, so only the first three types have
// an icon of their own.
const FIconCase IconCases[] = {
	{"Garment", WeftaObjectType::Garment, TEXT("ZEVWeftaTreeItem.Icon_Garment")},
	{"Avatar", WeftaObjectType::Avatar, TEXT("ZEVWeftaTreeItem.Icon_Avatar")},
	{"Prop", WeftaObjectType::Prop, TEXT("ZEVWeftaTreeItem.Icon_Prop")},
	{"OutfitIsBlank", WeftaObjectType::Outfit, TEXT("ZEVWeftaTreeItem.Icon_BlankBlack")},
	{"InvalidIsBlank", WeftaObjectType::Invalid, TEXT("ZEVWeftaTreeItem.Icon_BlankBlack")},
};

class WeftaTreeItemIconTest : public ::testing::TestWithParam<FIconCase>
{
};

TEST_P(WeftaTreeItemIconTest, TheObjectTypeNamesTheIcon)
{
	const FZEVWeftaTreeItem Item(TEXT("Row"), FText::GetEmpty(), GetParam().Type, nullptr);
	EXPECT_EQ(Item.GetTreeItemBrushNameFromObjectType(), FName(GetParam().Brush));
}

// The name generator returns Info.param.Name, so each case appears as
// Types/WeftaTreeItemIconTest.TheObjectTypeNamesTheIcon/Garment and so on.
INSTANTIATE_TEST_SUITE_P(Types, WeftaTreeItemIconTest, ::testing::ValuesIn(IconCases),
	[](const ::testing::TestParamInfo<FIconCase>& Info) {
	return std::string(Info.param.Name);
});

// With the default filter result the text uses the foreground color; once the item is shown only
// for a descendant, it gets a fixed grey of 0.25 at half alpha even when selected.
TEST(WeftaTreeItem, ParentsListedOnlyForADescendantAreDimmedWhateverTheSelection)
{
	FZEVWeftaTreeItem Item(TEXT("Garment"), FText::GetEmpty(), WeftaObjectType::Garment, nullptr);
	const FIsSelected NotSelected = FIsSelected::CreateLambda([] {
		return false;
	});
	EXPECT_TRUE(Item.GetTreeItemTextColor(NotSelected).IsForeground());
	// An unbound FIsSelected must be read as not selected rather than executed.
	EXPECT_TRUE(Item.GetTreeItemTextColor(FIsSelected()).IsForeground()) << "an unbound test is not selected";

	Item.SetFilterResult(EZEVWeftaTreeFilterResult::ShownForDescendant);
	const FIsSelected Selected = FIsSelected::CreateLambda([] {
		return true;
	});
	const FSlateColor Dimmed = Item.GetTreeItemTextColor(Selected);
	// ASSERT stops the test here, so GetSpecifiedColor is never read from a color that only refers
	// to the foreground.
	ASSERT_TRUE(Dimmed.IsColorSpecified());
	EXPECT_EQ(Dimmed.GetSpecifiedColor(), FLinearColor(0.25f, 0.25f, 0.25f, 0.5f));
}

// A tree without a window: the builder's filtering needs only the callback it is given.
class FWindowlessTree : public IZEVWeftaTree
{
public:
	// The argument block is empty so SNew(FWindowlessTree) needs no arguments; every override
	// below does nothing or returns null or an empty value.
	SLATE_BEGIN_ARGS(FWindowlessTree) {}
	SLATE_END_ARGS()
	void Construct(const FArguments&) {}

	void RebuildTree() override {}
	void ReapplyFilter() override {}
	TWeakPtr<FAdvancedPreviewScene> GetPreviewScene() const override { return nullptr; }
	TWeakPtr<IZEVWeftaEditor> GetEditor() const override { return nullptr; }
	void SelectItemsByName(const FName&, ESelectInfo::Type) override {}
	void DeselectAll() override {}
	TArray<TSharedPtr<IZEVWeftaTreeItem>> GetSelectedItems() const override { return {}; }
	void SelectItemsByPredicate(TFunctionRef<bool(const TSharedRef<IZEVWeftaTreeItem>&, bool&)>) const override {}
	FDelegateHandle RegisterOnSelectionChanged(const FOnZEVWeftaTreeSelectionChanged&) override
	{
		return FDelegateHandle();
	}
	void UnregisterOnSelectionChanged(FDelegateHandle) override {}
	TSharedPtr<SWidget> GetSearchWidget() const override { return nullptr; }
	TSharedPtr<IPinnedCommandList> GetPinnedCommandList() const override { return nullptr; }
};

// Garment > Fur > Strand, and Avatar; the callback passes the names in Passing.
class WeftaTreeFilterTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Created before the SNew below and shut down in TearDown, so each test runs with its own
		// Slate application.
		FSlateApplication::Create();
		Builder.Initialize(SNew(FWindowlessTree), nullptr,
			FOnFilterZEVWeftaTreeItem::CreateLambda(
				[this](const FZEVWeftaTreeFilterArgs&, const TSharedPtr<IZEVWeftaTreeItem>& Item) {
			// The lambda reads Passing when Filter runs, not during SetUp, so each test sets
			// Passing before filtering; since it returns only ShownMatch or Hidden, any
			// ShownForDescendant result comes from the builder.
			return Passing.Contains(Item->GetRowItemName().ToString()) ? EZEVWeftaTreeFilterResult::ShownMatch
																	   : EZEVWeftaTreeFilterResult::Hidden;
			}));
		// Adding in depth-first order gives LinearItems Garment, Fur, Strand, Avatar at indices 0
		// to 3, the indices ResultOf takes.
		FZEVWeftaTreeBuilderOutput Output(Items, LinearItems);
		Output.Add(MakeItem(TEXT("Garment")), NAME_None, {});
		Output.Add(MakeItem(TEXT("Fur")), TEXT("Garment"), {});
		Output.Add(MakeItem(TEXT("Strand")), TEXT("Fur"), {});
		Output.Add(MakeItem(TEXT("Avatar")), NAME_None, {});
	}
	void TearDown() override { FSlateApplication::Shutdown(); }

	FZEVWeftaTreeFilterArgs Args(bool bWithText, bool bFlat) const
	{
		// TextFilter is set only when bWithText is true, and the evaluator is given no filter
		// text; the last test relies on the unset case.
		FZEVWeftaTreeFilterArgs Result;
		if (bWithText)
		{
			Result.TextFilter =
				MakeShared<FTextFilterExpressionEvaluator>(ETextFilterExpressionEvaluatorMode::BasicString);
		}
		Result.bFlattenHierarchyOnFilter = bFlat;
		return Result;
	}

	EZEVWeftaTreeFilterResult ResultOf(int32 LinearIndex) const { return LinearItems[LinearIndex]->GetFilterResult(); }

	FZEVWeftaTreeBuilder Builder{FZEVWeftaTreeBuilderArgs()};
	TArray<FString> Passing;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> Items;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> LinearItems;
	TArray<TSharedPtr<IZEVWeftaTreeItem>> Filtered;
};

// Only Strand matches, so Filtered keeps just the root Garment, both of Strand's ancestors are
// shown for a descendant, Avatar is hidden, and each ancestor's filtered children lead down to
// Strand.
TEST_F(WeftaTreeFilterTest, InTheHierarchyAParentOfAMatchIsShownForItsDescendant)
{
	Passing = {TEXT("Strand")};
	Builder.Filter(Args(/*bWithText*/ true, /*bFlat*/ false), Items, Filtered);
	EXPECT_EQ(Names(Filtered), "Garment");
	EXPECT_EQ(ResultOf(0), EZEVWeftaTreeFilterResult::ShownForDescendant);
	EXPECT_EQ(ResultOf(1), EZEVWeftaTreeFilterResult::ShownForDescendant);
	EXPECT_EQ(ResultOf(2), EZEVWeftaTreeFilterResult::ShownMatch);
	EXPECT_EQ(ResultOf(3), EZEVWeftaTreeFilterResult::Hidden);
	EXPECT_EQ(Names(LinearItems[0]->GetFilteredChildren()), "Fur");
	EXPECT_EQ(Names(LinearItems[1]->GetFilteredChildren()), "Strand");
}

TEST_F(WeftaTreeFilterTest, ASearchListsItsMatchesFlatInDepthFirstOrder)
{
	Passing = {TEXT("Strand"), TEXT("Garment"), TEXT("Fur")};
	// Filtered children left from an earlier filter are cleared too.
	Builder.Filter(Args(true, false), Items, Filtered);
	// With all three matching, the flat pass lists Garment, Fur, Strand in depth-first order, and
	// no item may keep the filtered children the hierarchical pass before it gave them.
	Builder.Filter(Args(true, true), Items, Filtered);
	EXPECT_EQ(Names(Filtered), "Garment Fur Strand");
	EXPECT_EQ(ResultOf(3), EZEVWeftaTreeFilterResult::Hidden);
	for (const TSharedPtr<IZEVWeftaTreeItem>& Item : LinearItems)
	{
		EXPECT_TRUE(Item->GetFilteredChildren().IsEmpty()) << TCHAR_TO_UTF8(*Item->GetRowItemName().ToString());
	}
}

TEST_F(WeftaTreeFilterTest, WithoutASearchTextFlatteningIsOff)
{
	Passing = {TEXT("Fur")};
	// Flattening is requested but there is no text filter, so the result is still a hierarchy with
	// Garment shown as Fur's parent.
	Builder.Filter(Args(/*bWithText*/ false, /*bFlat*/ true), Items, Filtered);
	EXPECT_EQ(Names(Filtered), "Garment");
	EXPECT_EQ(ResultOf(0), EZEVWeftaTreeFilterResult::ShownForDescendant);
}
}
