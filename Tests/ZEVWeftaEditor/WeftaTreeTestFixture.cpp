// Copyright ZEV. All Rights Reserved.

#include "WeftaTreeTestFixture.h"

#include "Brushes/SlateNoResource.h"
#include "Components/SceneComponent.h"
#include "Editor/ZEVWeftaEditorStyle.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "GroomComponent.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "UObject/Package.h"
#include "Widgets/Views/ITableRow.h"

using ZevWeftaCore::WeftaObjectType;

void WeftaTreeTest::SetUp()
{
	FSlateApplication::Create();
	// Registers a style set named CoreStyle holding only empty brushes for Menu.Background and
	// Icons.Settings and a black Colors.ForegroundInverted, then initializes the editor style;
	// TearDown undoes these steps in reverse.
	ApplicationStyle = MakeShared<FSlateStyleSet>(TEXT("CoreStyle"));
	ApplicationStyle->Set(TEXT("Menu.Background"), new FSlateNoResource());
	ApplicationStyle->Set(TEXT("Icons.Settings"), new FSlateNoResource());
	ApplicationStyle->Set(TEXT("Colors.ForegroundInverted"), FSlateColor(FLinearColor::Black));
	FSlateStyleRegistry::RegisterSlateStyle(*ApplicationStyle);
	FZEVWeftaEditorStyle::Initialize();
	Editor = MakeShared<FFakeWeftaEditor>();
}

void WeftaTreeTest::TearDown()
{
	// The tree and the editor are released first, so the widgets are destroyed while the styles
	// and the Slate application still exist.
	Tree.Reset();
	Editor.Reset();
	FZEVWeftaEditorStyle::Shutdown();
	FSlateStyleRegistry::UnRegisterSlateStyle(*ApplicationStyle);
	ApplicationStyle.Reset();
	FSlateApplication::Shutdown();
}

USceneComponent* WeftaTreeTest::AddObject(WeftaObjectType Type)
{
	// Created is pre-incremented and shared by all three factories, so names stay unique across
	// kinds: AddObject then AddFur gives Object1 then Fur2.
	USceneComponent* Component = NewObject<USceneComponent>(
		GetTransientPackage(), FName(*FString::Printf(TEXT("Object%d"), ++Created)), RF_Transient);
	// Only objects made here are handed to the editor, under the integer value of Type; AddFur and
	// AddOtherChild merely attach to a parent.
	Editor->AddComponent(static_cast<int32>(Type), Component);
	return Component;
}

UGroomComponent* WeftaTreeTest::AddFur(USceneComponent* Parent)
{
	UGroomComponent* Component = NewObject<UGroomComponent>(
		GetTransientPackage(), FName(*FString::Printf(TEXT("Fur%d"), ++Created)), RF_Transient);
	Component->SetupAttachment(Parent);
	return Component;
}

USceneComponent* WeftaTreeTest::AddOtherChild(USceneComponent* Parent)
{
	USceneComponent* Component = NewObject<USceneComponent>(
		GetTransientPackage(), FName(*FString::Printf(TEXT("Other%d"), ++Created)), RF_Transient);
	Component->SetupAttachment(Parent);
	return Component;
}

void WeftaTreeTest::OpenTree()
{
	FZEVWeftaTreeArgs Args;
	Args.WeftaEditor = Editor;
	Tree = SNew(SZEVWeftaTree, Args);
	// One tick lets the new tree process a frame before a test queries its rows.
	Tick();
}

void WeftaTreeTest::Tick()
{
	FSlateApplication::Get().Tick();
}

TArray<TSharedRef<SWidget>> WeftaTreeTest::AllRows() const
{
	// A row is any widget that implements ITableRow, listed in the order FindAll returns them.
	return FHeadlessUI::FindAll(Tree.ToSharedRef(), [](const SWidget& Widget) {
		return dynamic_cast<const ITableRow*>(&Widget) != nullptr;
	});
}

TSharedRef<SWidget> WeftaTreeTest::Row(int32 Index) const
{
	const TArray<TSharedRef<SWidget>> Found = AllRows();
	checkf(Found.IsValidIndex(Index), TEXT("The tree shows no row %d"), Index);
	return Found[Index];
}

std::string WeftaTreeTest::Rows() const
{
	FString Result;
	for (const TSharedRef<SWidget>& RowWidget : AllRows())
	{
		const TArray<TSharedRef<SWidget>> Labels = FHeadlessUI::FindByType(RowWidget, TEXT("STextBlock"));
		// A row with zero or several text blocks is written as "?"; states follow in braces, so a
		// row "Object1" with states A and B reads "Object1{A B}", and rows are joined with " | ".
		FString Description = Labels.Num() == 1 ? Labels[0]->GetReadableText() : FString(TEXT("?"));
		const TArray<FString> States = RowWidget->GetReadableStates();
		if (States.Num() > 0)
		{
			Description += TEXT("{") + FString::Join(States, TEXT(" ")) + TEXT("}");
		}
		Result += (Result.IsEmpty() ? TEXT("") : TEXT(" | ")) + Description;
	}
	return TCHAR_TO_UTF8(*Result);
}

TSharedRef<SWidget> WeftaTreeTest::SearchBox() const
{
	return FHeadlessUI::FindOneByTag(Tree.ToSharedRef(), TEXT("Wefta.Search"));
}

TSharedRef<SWidget> WeftaTreeTest::FilterButton() const
{
	return FHeadlessUI::FindOneByTag(Tree.ToSharedRef(), TEXT("Wefta.Bones"));
}

TSharedRef<SWidget> WeftaTreeTest::TreeViewWidget() const
{
	const TArray<TSharedRef<SWidget>> Views = FHeadlessUI::FindAll(Tree.ToSharedRef(), [](const SWidget& Widget) {
		// Matched by prefix of the type name; exactly one view must exist, otherwise checkf halts
		// the run.
		return Widget.GetTypeAsString().StartsWith(TEXT("SZEVWeftaTreeView"));
	});
	checkf(Views.Num() == 1, TEXT("The tree holds one view, found %d"), Views.Num());
	return Views[0];
}

void WeftaTreeTest::TypeSearch(const TCHAR* Text)
{
	// EXPECT rather than ASSERT, so rejected input fails the test but the tick still runs.
	EXPECT_TRUE(FHeadlessUI::TypeText(SearchBox(), Text));
	Tick();
}

void WeftaTreeTest::EraseSearch(int32 Count)
{
	FSlateApplication::Get().SetKeyboardFocus(SearchBox());
	// Count is the number of Backspace presses; a Count of zero still ticks once.
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FHeadlessUI::PressKey(EKeys::BackSpace);
	}
	Tick();
}

bool WeftaTreeTest::PressInTree(const FKey& Key)
{
	// Returns false without pressing when focus cannot move to the view; otherwise it reports
	// whether the key was handled, after a tick.
	if (!FSlateApplication::Get().SetKeyboardFocus(TreeViewWidget()))
	{
		return false;
	}
	const bool bHandled = FHeadlessUI::PressKey(Key);
	Tick();
	return bHandled;
}

std::string WeftaTreeTest::Describe(const TArray<USceneComponent*>& Components)
{
	FString Result;
	for (const USceneComponent* Component : Components)
	{
		// Null entries read "null", so {Object1, nullptr} gives "Object1 null".
		Result +=
			(Result.IsEmpty() ? TEXT("") : TEXT(" ")) + (Component ? Component->GetName() : FString(TEXT("null")));
	}
	return TCHAR_TO_UTF8(*Result);
}

std::string WeftaTreeTest::WindowSelection() const
{
	// Only the last selection call is described; "(never told)" tells no call apart from a call
	// with an empty list, which gives "".
	return Editor->SelectionCalls.IsEmpty() ? std::string("(never told)")
											: Describe(Editor->SelectionCalls.Last().Components);
}
