// Copyright ZEV. All Rights Reserved.

#include "Framework/Docking/LayoutExtender.h"
#include "Framework/Docking/TabManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
// The tab ids of a layout's stacks in order: "[A B] [C]".
void DescribeNode(const TSharedRef<FTabManager::FLayoutNode>& Node, std::string& Out)
{
	// A stack prints its tabs in order, whatever their state, while a splitter prints nothing of
	// its own and recurses into its children in order. Nesting is therefore flattened into a row
	// of bracketed stacks, so SampleLayout reads "[A B] [C]" even though C sits in a nested
	// splitter and is closed.
	if (TSharedPtr<FTabManager::FStack> Stack = Node->AsStack())
	{
		// The leading space is written only when something is already in Out, so the first stack
		// starts the string with "[" and later stacks are separated by one space.
		Out += Out.empty() ? "[" : " [";
		for (int32 Index = 0; Index < Stack->GetTabs().Num(); ++Index)
		{
			// Each tab id is converted to UTF-8 so the result compares directly against the plain
			// char literals in FExtensionCase::Expected.
			Out += (Index > 0 ? " " : "") + std::string(TCHAR_TO_UTF8(*Stack->GetTabs()[Index].TabId.ToString()));
		}
		Out += "]";
	}
	else if (TSharedPtr<FTabManager::FSplitter> Splitter = Node->AsSplitter())
	{
		for (const TSharedRef<FTabManager::FLayoutNode>& Child : Splitter->GetChildNodes())
		{
			DescribeNode(Child, Out);
		}
	}
}

// Walks every area in order and appends to one string, so stacks from several areas would run
// together with no marker between areas.
std::string Describe(const FTabManager::FLayout& Layout)
{
	std::string Out;
	for (const TSharedRef<FTabManager::FArea>& Area : Layout.GetAreas())
	{
		DescribeNode(Area, Out);
	}
	return Out;
}

// Stacks [A B] and, in a nested splitter, [C].
TSharedRef<FTabManager::FLayout> SampleLayout()
{
	// A and B are opened in the first stack, and C is closed in a stack inside a splitter nested
	// in the primary area. The "TwoAfterATabOfANestedSplitter" case depends on that nesting.
	return FTabManager::NewLayout(TEXT("Sample"))
		->AddArea(FTabManager::NewPrimaryArea()
					  ->Split(FTabManager::NewStack()
								  ->AddTab(TEXT("A"), ETabState::OpenedTab)
								  ->AddTab(TEXT("B"), ETabState::OpenedTab))
					  ->Split(FTabManager::NewSplitter()->Split(
						  FTabManager::NewStack()->AddTab(TEXT("C"), ETabState::ClosedTab))));
}

// Every tab that an extension adds is created opened.
FTabManager::FTab Tab(const TCHAR* Id)
{
	return FTabManager::FTab(FTabId(Id), ETabState::OpenedTab);
}

// One call to ExtendLayout: NewTab goes beside the tab Beside (of the given instance).
struct FExtension
{
	const TCHAR* Beside;
	ELayoutExtensionPosition Position;
	const TCHAR* NewTab;
	// INDEX_NONE unless a case sets it. The "OfAnotherInstanceOfTheTab" case passes 2 and expects
	// the layout unchanged, so an instance-specific extension does not match the layout's plain A.
	int32 Instance = INDEX_NONE;
};

// One parameter row: Name names the generated test, Extensions are registered in order, and
// Expected is Describe's output after ProcessExtensions.
struct FExtensionCase
{
	const char* Name;
	std::vector<FExtension> Extensions;
	const char* Expected;
};

// gtest finds PrintTo by argument-dependent lookup, so failure messages show the case name rather
// than the struct's raw bytes.
void PrintTo(const FExtensionCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class LayoutExtensionTest : public ::testing::TestWithParam<FExtensionCase>
{
};
}

// Every extension is registered before the layout is built, and ProcessExtensions then applies
// them all to a fresh SampleLayout. Each case therefore starts from "[A B] [C]".
TEST_P(LayoutExtensionTest, ExtensionsLandBesideTheirTabInTheOrderAdded)
{
	FLayoutExtender Extender;
	for (const FExtension& Extension : GetParam().Extensions)
	{
		// Registration order decides placement at a shared anchor: X then Y, both Before A, give
		// "[X Y A B]", with each later tab landing after the earlier one.
		Extender.ExtendLayout(FTabId(Extension.Beside, Extension.Instance), Extension.Position, Tab(Extension.NewTab));
	}
	TSharedRef<FTabManager::FLayout> Layout = SampleLayout();
	Layout->ProcessExtensions(Extender);
	EXPECT_EQ(Describe(*Layout), GetParam().Expected);
}

constexpr ELayoutExtensionPosition Before = ELayoutExtensionPosition::Before;
constexpr ELayoutExtensionPosition After = ELayoutExtensionPosition::After;

// A tab the layout already holds (A placed before C) is not added again. A tab named by two
// extensions (X) appears once, where the first extension puts it. An anchor the layout lacks (Z)
// changes nothing.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutExtensionTest,
	::testing::Values(FExtensionCase{"TwoBeforeTheFirstTab",
						  {{TEXT("A"), Before, TEXT("X")}, {TEXT("A"), Before, TEXT("Y")}}, "[X Y A B] [C]"},
		FExtensionCase{"TwoAfterATabOfANestedSplitter", {{TEXT("C"), After, TEXT("X")}, {TEXT("C"), After, TEXT("Y")}},
			"[A B] [C X Y]"},
		FExtensionCase{"BetweenTwoTabs", {{TEXT("A"), After, TEXT("X")}}, "[A X B] [C]"},
		FExtensionCase{"ATabTheLayoutHoldsElsewhere", {{TEXT("C"), Before, TEXT("A")}}, "[A B] [C]"},
		FExtensionCase{
			"OneTabNamedTwice", {{TEXT("A"), Before, TEXT("X")}, {TEXT("C"), After, TEXT("X")}}, "[X A B] [C]"},
		FExtensionCase{"BesideATabTheLayoutLacks", {{TEXT("Z"), After, TEXT("X")}}, "[A B] [C]"},
		FExtensionCase{"OfAnotherInstanceOfTheTab", {{TEXT("A"), After, TEXT("X"), 2}}, "[A B] [C]"}),
	[](const ::testing::TestParamInfo<FExtensionCase>& Info) {
	// The case name becomes the test-name suffix, so names must stay unique and made only of
	// letters, digits and underscores.
	return std::string(Info.param.Name);
});

// Above and Below are refused when ExtendLayout is called, not later in ProcessExtensions. The
// process stops with a message containing "before or after".
TEST(LayoutExtender, ExtendingAboveOrBelowStops)
{
	FLayoutExtender Extender;
	// EXPECT_DEATH runs the statement in a child process and matches that process's stderr against
	// the second argument as a regular expression.
	EXPECT_DEATH(
		Extender.ExtendLayout(FTabId(TEXT("A")), ELayoutExtensionPosition::Above, Tab(TEXT("X"))), "before or after");
	EXPECT_DEATH(
		Extender.ExtendLayout(FTabId(TEXT("A")), ELayoutExtensionPosition::Below, Tab(TEXT("X"))), "before or after");
}
