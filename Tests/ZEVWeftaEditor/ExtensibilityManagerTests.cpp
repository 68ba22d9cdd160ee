// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVExtensibilityManager.h"
#include "Editor/ZEVWeftaToolbarExtensionHelper.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"

#include <gtest/gtest.h>

namespace
{
// An extender that adds one toolbar button with that label in the section "Wefta".
TSharedRef<FExtender> MakeButtonExtender(const FString& Label)
{
	// EExtensionHook::First places the button at the start of the Wefta section. The FUIAction is
	// empty, since only the label is read.
	TSharedRef<FExtender> Extender = MakeShared<FExtender>();
	Extender->AddToolBarExtension(TEXT("Wefta"), EExtensionHook::First, nullptr,
		FToolBarExtensionDelegate::CreateLambda([Label](FToolBarBuilder& Builder) {
			Builder.AddToolBarButton(FUIAction(), NAME_None, FText::FromString(Label));
		}));
	return Extender;
}

// The labels of the toolbar that the extender makes out of an empty section "Wefta".
TArray<FString> ToolbarLabels(const TSharedPtr<FExtender>& Extender)
{
	// The builder has no command list. Beginning and ending an empty Wefta section applies the
	// extender's hooks there, so the blocks are exactly the extenders' buttons.
	FToolBarBuilder Builder(nullptr, Extender);
	Builder.BeginSection(TEXT("Wefta"));
	Builder.EndSection();
	TArray<FString> Labels;
	for (const TSharedRef<const FMultiBlock>& Block : Builder.GetMultiBox()->GetBlocks())
	{
		Labels.Add(Block->GetLabel().ToString());
	}
	return Labels;
}

// A factory that returns a button extender labelled Label and, when OutSeenObjects is given,
// copies in the objects it was called with.
FZEVAssetEditorExtender MakeFactory(const FString& Label, TArray<UObject*>* OutSeenObjects = nullptr)
{
	return FZEVAssetEditorExtender::CreateLambda(
		[Label, OutSeenObjects](const TSharedRef<FUICommandList>, const TArray<UObject*> Objects) {
		if (OutSeenObjects)
		{
			*OutSeenObjects = Objects;
		}
		return MakeButtonExtender(Label);
	});
}
}

TEST(ZEVExtensibilityManager, CombinesExtendersFirstThenBoundFactoriesInOrder)
{
	FZEVExtensibilityManager Manager;
	TArray<UObject*> SeenObjects;
	Manager.GetExtenderDelegates().Add(MakeFactory(TEXT("Factory1"), &SeenObjects));
	// An unbound delegate placed between the two bound ones. It must be skipped without changing
	// their order.
	Manager.GetExtenderDelegates().Add(FZEVAssetEditorExtender());
	Manager.GetExtenderDelegates().Add(MakeFactory(TEXT("Factory2")));
	Manager.AddExtender(MakeButtonExtender(TEXT("Direct1")));
	Manager.AddExtender(MakeButtonExtender(TEXT("Direct2")));

	// The test only checks that this exact pointer reaches the factory as the single element of
	// its objects array.
	UObject* const Context = reinterpret_cast<UObject*>(0x10);
	// Added extenders come first in the order they were added, then each bound factory's result in
	// delegate order: Direct1, Direct2, Factory1, Factory2.
	const TSharedPtr<FExtender> All = Manager.GetAllExtenders(MakeShared<FUICommandList>(), {Context});
	TArray<FString> Expected;
	for (const TCHAR* Label : {TEXT("Direct1"), TEXT("Direct2"), TEXT("Factory1"), TEXT("Factory2")})
	{
		Expected.Add(Label);
	}
	EXPECT_EQ(ToolbarLabels(All), Expected) << "the unbound factory adds nothing";
	ASSERT_EQ(SeenObjects.Num(), 1);
	EXPECT_EQ(SeenObjects[0], Context);

	// Cutting the list to two leaves Direct1 and Direct2.
	Expected.SetNum(2);
	EXPECT_EQ(ToolbarLabels(Manager.GetAllExtenders()), Expected) << "without arguments only the added extenders";
}

TEST(ZEVExtensibilityManager, AddsAnExtenderOnceAndRemovesEveryEntryOfIt)
{
	FZEVExtensibilityManager Manager;
	TSharedRef<FExtender> Shared = MakeButtonExtender(TEXT("Shared"));
	TSharedRef<FExtender> Other = MakeButtonExtender(TEXT("Other"));
	Manager.AddExtender(Shared);
	Manager.AddExtender(Other);
	// The second add of Shared is ignored, so the order stays Shared then Other rather than moving
	// Shared to the end.
	Manager.AddExtender(Shared);
	TArray<FString> Expected;
	Expected.Add(TEXT("Shared"));
	Expected.Add(TEXT("Other"));
	EXPECT_EQ(ToolbarLabels(Manager.GetAllExtenders()), Expected);

	Manager.RemoveExtender(Shared);
	// Removing an extender that was never added changes nothing, so only Other remains.
	Manager.RemoveExtender(MakeButtonExtender(TEXT("Never added")));
	Expected.RemoveAt(0);
	EXPECT_EQ(ToolbarLabels(Manager.GetAllExtenders()), Expected);
}

TEST(ZEVExtensibilityManager, EmptyManagerCombinesIntoAnExtenderThatAddsNothing)
{
	FZEVExtensibilityManager Manager;
	// Even with nothing registered, the result is a valid extender with zero extensions, so
	// callers need no null check.
	const TSharedPtr<FExtender> Combined = Manager.GetAllExtenders(MakeShared<FUICommandList>(), {});
	ASSERT_TRUE(Combined.IsValid());
	EXPECT_EQ(Combined->NumExtensions(), 0);
	ASSERT_TRUE(Manager.GetAllExtenders().IsValid());
}

TEST(ZEVExtensibilityManager, CopiesAreMemberwise)
{
	FZEVExtensibilityManager Original;
	Original.AddExtender(MakeButtonExtender(TEXT("Kept")));
	Original.GetExtenderDelegates().Add(MakeFactory(TEXT("Made")));
	FZEVExtensibilityManager Copy(Original);
	// The copy holds the delegate array as it was. Emptying the original afterwards does not reach
	// the copy, so Made still appears.
	Original.GetExtenderDelegates().Empty();
	TArray<FString> Expected;
	Expected.Add(TEXT("Kept"));
	Expected.Add(TEXT("Made"));
	EXPECT_EQ(ToolbarLabels(Copy.GetAllExtenders(MakeShared<FUICommandList>(), {})), Expected);
}

namespace
{
// An extension whose extender is built without an animation editor, which the stand-in lacks.
class FRecordingToolbarExtension : public IZEVWeftaToolbarExtensionHelper
{
public:
	// Subscription does nothing here; only building the extender is exercised.
	void SubscribeExtender() override {}
	void UnsubscribeExtender() override {}
	TSharedRef<FExtender> GetToolbarExtender(const TSharedRef<FUICommandList>, TSharedRef<IAnimationEditor>) override
	{
		return Build();
	}
	// Builds a Wefta button extender and stores it in Extender, which GetLastExtender returns.
	TSharedRef<FExtender> Build()
	{
		TSharedRef<FExtender> Built = MakeButtonExtender(TEXT("Wefta"));
		Extender = Built;
		return Built;
	}
	const TSharedPtr<FExtender>& GetLastExtender() const { return Extender; }
};
}

TEST(ZEVWeftaToolbarExtensionHelper, StartsWithoutAnExtenderAndCopiesShareTheLastOne)
{
	FRecordingToolbarExtension Helper;
	EXPECT_FALSE(Helper.GetLastExtender().IsValid());
	const TSharedRef<FExtender> Built = Helper.Build();
	// Copy construction and assignment copy the stored pointer, so both sides share the same
	// extender rather than building a new one.
	FRecordingToolbarExtension Copy(Helper);
	EXPECT_EQ(Copy.GetLastExtender(), Built);
	FRecordingToolbarExtension Assigned;
	Assigned = Helper;
	EXPECT_EQ(Assigned.GetLastExtender(), Built);
	// Building again overwrites only the original's pointer; the copy keeps the first extender.
	Helper.Build();
	EXPECT_NE(Helper.GetLastExtender(), Built) << "only the last extender is remembered";
	EXPECT_EQ(Copy.GetLastExtender(), Built);
}
