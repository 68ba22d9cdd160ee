// Copyright ZEV. All Rights Reserved.

#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/Commands/InputBindingManager.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Input/SCheckBox.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/Input/SEditableTextBox.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/SWindow.h"
#include "Widgets/Text/STextBlock.h"

#include <gtest/gtest.h>

namespace
{
// A panel of our own: a title, a header slot, the body and a key handler that forwards to a
// command list, as an editor window's key-forwarding widget does.
class STestPanel : public SCompoundWidget
{
public:
	// Columns defaults to 1 when a declaration leaves it out. The field initializer of 0 only
	// holds before Construct.
	SLATE_BEGIN_ARGS(STestPanel)
		: _Columns(1)
	{
	}
	// Columns is a plain value copied once. Title is an attribute that can be bound to a lambda
	// and read again each frame. The Header slot is filled with .Header()[...], and the Content
	// slot with the bare [...] after the arguments.
	SLATE_ARGUMENT(int32, Columns)
	SLATE_ATTRIBUTE(FText, Title)
	SLATE_EVENT(FSimpleDelegate, OnRefresh)
	SLATE_NAMED_SLOT(FArguments, Header)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, TSharedPtr<FUICommandList> InCommands)
	{
		Columns = InArgs._Columns;
		OnRefresh = InArgs._OnRefresh;
		Commands = InCommands;
		// The title block is tagged "Title" so it can be found by tag. The Title attribute is
		// passed on as an attribute, so a bound lambda stays bound. The body takes the remaining
		// height with 4 units of padding.
		ChildSlot[SNew(SVerticalBox) +
			SVerticalBox::Slot().AutoHeight()[SNew(STextBlock).Tag(TEXT("Title")).Text(InArgs._Title)] +
			SVerticalBox::Slot().AutoHeight()[InArgs._Header.Widget] +
			SVerticalBox::Slot().FillHeight(1.0f).Padding(4.0f)[InArgs._Content.Widget]];
	}

	// The key goes to the command list first. If there is no list, or no binding matches, the base
	// handler runs and the key stays unhandled for the parents.
	FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override
	{
		if (Commands.IsValid() && Commands->ProcessCommandBindings(InKeyEvent))
		{
			return FReply::Handled();
		}
		return SCompoundWidget::OnKeyDown(MyGeometry, InKeyEvent);
	}

	// These fields are public so that tests can read what Construct stored.
	int32 Columns = 0;
	FSimpleDelegate OnRefresh;
	TSharedPtr<FUICommandList> Commands;
};

class WidgetTest : public ::testing::Test
{
protected:
	// Every test gets a new Slate application, created before any widget and shut down after.
	void SetUp() override { FSlateApplication::Create(); }
	void TearDown() override { FSlateApplication::Shutdown(); }
};

// Returns Handled so that a click lambda can count and report the click in one call.
FReply Count(int32* Counter)
{
	++*Counter;
	return FReply::Handled();
}
}

// The required command list is passed to SNew after the type, here null, so the panel's key
// handler always falls back to the base handling.
TEST_F(WidgetTest, DeclarativeArgumentsSlotsAndRequiredArgumentsReachTheWidget)
{
	FText Title = FText::FromString(TEXT("Scene"));
	int32 Refreshes = 0;
	TSharedPtr<SButton> Body;
	// The header goes in with .Header()[...]; the final bare [...] fills the default Content slot.
	TSharedRef<STestPanel> Panel = SNew(STestPanel, nullptr)
									   .Tag(TEXT("Panel"))
									   .Columns(3)
									   .Title_Lambda([&Title]() {
										   return Title;
									   })
									   .OnRefresh_Lambda([&Refreshes]() {
										   ++Refreshes;
									   })
									   .Header()[SNew(STextBlock).Text(FText::FromString(TEXT("Header")))]
												[SAssignNew(Body, SButton).Text(FText::FromString(TEXT("Update")))];

	EXPECT_EQ(Panel->GetType(), FName(TEXT("STestPanel")));
	EXPECT_EQ(Panel->GetTag(), FName(TEXT("Panel")));
	EXPECT_EQ(Panel->Columns, 3);
	Panel->OnRefresh.ExecuteIfBound();
	EXPECT_EQ(Refreshes, 1);
	ASSERT_TRUE(Body.IsValid());
	// The text block found by "Update" sits directly under the button. Its parent is therefore
	// Body and not some wrapper.
	EXPECT_EQ(FHeadlessUI::FindOneByText(Panel, TEXT("Update"))->GetParentWidget(), Body)
		<< "a button with text shows a text block";
	EXPECT_EQ(Body->GetParentWidget()->GetParentWidget(), Panel) << "slot, box, panel";

	TSharedRef<STextBlock> TitleBlock =
		StaticCastSharedRef<STextBlock>(FHeadlessUI::FindOneByTag(Panel, TEXT("Title")));
	EXPECT_EQ(TitleBlock->GetText().ToString(), TEXT("Scene"));
	// Only the captured variable changes, not the widget. The new text shows because the lambda
	// runs on every GetText.
	Title = FText::FromString(TEXT("Scene 2"));
	EXPECT_EQ(TitleBlock->GetText().ToString(), TEXT("Scene 2")) << "a bound attribute is read each time";
}

TEST_F(WidgetTest, DumpShowsTypeTagTextStateAndChildren)
{
	TSharedRef<SWidget> Root = SNew(SBorder)[SNew(SVerticalBox) +
		SVerticalBox::Slot()[SNew(SCheckBox).Tag(TEXT("Weld")).IsChecked(ECheckBoxState::Checked)] +
		SVerticalBox::Slot()[SNew(SButton).IsEnabled(false).Text(FText::FromString(TEXT("Save")))] +
		SVerticalBox::Slot()[SNew(SSpacer).Visibility(EVisibility::Collapsed)]];

	// Each depth level indents by two spaces. A line holds the type, then [tag], then the quoted
	// text, then the state in parentheses. A check box given no content shows SNullWidget. The
	// button's disabled state also appears on its text block, and the collapsed spacer is listed
	// as hidden.
	EXPECT_EQ(FHeadlessUI::Dump(Root),
		TEXT("SBorder\n"
			 "  SVerticalBox\n"
			 "    SCheckBox [Weld] (checked)\n"
			 "      SNullWidget\n"
			 "    SButton (disabled)\n"
			 "      STextBlock \"Save\" (disabled)\n"
			 "    SSpacer (hidden)\n"));
}

TEST_F(WidgetTest, ClicksRunEnabledButtonsAndBubbleFromTheirContent)
{
	int32 Clicks = 0;
	bool bEnabled = false;
	TSharedRef<SWidget> Root = SNew(SBox)[SNew(SButton)
											  .IsEnabled_Lambda([&bEnabled]() {
												  return bEnabled;
											  })
											  .OnClicked_Lambda([&Clicks]() {
												  return Count(&Clicks);
											  })
											  .Text(FText::FromString(TEXT("Update")))];
	TSharedRef<SWidget> Label = FHeadlessUI::FindOneByText(Root, TEXT("Update"));

	// The click lands on the label and bubbles up to the button. IsEnabled is read at click time,
	// so it returns false and the lambda does not run.
	EXPECT_FALSE(FHeadlessUI::Click(Label)) << "a disabled button takes no click";
	EXPECT_EQ(Clicks, 0);
	bEnabled = true;
	EXPECT_TRUE(FHeadlessUI::Click(Label));
	// Clicking the label and clicking the button itself both count, giving 2.
	EXPECT_TRUE(FHeadlessUI::Click(FHeadlessUI::FindOneByType(Root, TEXT("SButton"))));
	EXPECT_EQ(Clicks, 2);
	EXPECT_EQ(FSlateApplication::Get().GetKeyboardFocusedWidget(), FHeadlessUI::FindOneByType(Root, TEXT("SButton")))
		<< "a click focuses the button";
	// Enter goes to the focused button and clicks it a third time.
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::Enter));
	EXPECT_EQ(Clicks, 3);
}

TEST_F(WidgetTest, CheckBoxTogglesItsOwnStateOrReportsToItsBinding)
{
	TArray<ECheckBoxState> Reported;
	TSharedRef<SCheckBox> Free = SNew(SCheckBox).OnCheckStateChanged_Lambda([&Reported](ECheckBoxState State) {
		Reported.Add(State);
	});
	// This box has no IsChecked binding, so it keeps its own state: unchecked to checked, then
	// back to unchecked. Both changes are reported.
	FHeadlessUI::Click(Free);
	EXPECT_TRUE(Free->IsChecked());
	FHeadlessUI::Click(Free);
	EXPECT_FALSE(Free->IsChecked());

	ECheckBoxState Owned = ECheckBoxState::Undetermined;
	TSharedRef<SCheckBox> Bound = SNew(SCheckBox)
									  .IsChecked_Lambda([&Owned]() {
										  return Owned;
									  })
									  .OnCheckStateChanged_Lambda([&Reported](ECheckBoxState State) {
										  Reported.Add(State);
									  });
	// This box reports Checked, the next state after undetermined. It still shows Undetermined,
	// because the lambda never changes Owned. Reported now holds two entries from Free and one
	// from Bound.
	FHeadlessUI::Click(Bound);
	EXPECT_EQ(Bound->GetCheckedState(), ECheckBoxState::Undetermined) << "a bound box shows its binding";
	ASSERT_EQ(Reported.Num(), 3);
	EXPECT_EQ(Reported[0], ECheckBoxState::Checked);
	EXPECT_EQ(Reported[1], ECheckBoxState::Unchecked);
	EXPECT_EQ(Reported[2], ECheckBoxState::Checked) << "an undetermined box becomes checked";
}

TEST_F(WidgetTest, ComboButtonBuildsItsMenuEachTimeItOpens)
{
	int32 Builds = 0;
	TSharedRef<SComboButton> Combo = SNew(SComboButton)
										 .OnGetMenuContent_Lambda([&Builds]() {
											 ++Builds;
											 return SNew(SButton).Text(FText::FromString(TEXT("Save As Static Mesh")));
										 })
										 .ButtonContent()[SNew(STextBlock).Text(FText::FromString(TEXT("Save")))];

	// The menu content is not built until the combo opens.
	EXPECT_TRUE(FHeadlessUI::FindByText(Combo, TEXT("Save As Static Mesh")).IsEmpty());
	// The click on the "Save" text bubbles up to the combo, which opens it and calls
	// OnGetMenuContent once.
	FHeadlessUI::Click(FHeadlessUI::FindOneByText(Combo, TEXT("Save")));
	EXPECT_TRUE(Combo->IsOpen());
	EXPECT_EQ(FHeadlessUI::FindByText(Combo, TEXT("Save As Static Mesh")).Num(), 1);
	// A second click closes the combo. The third click reopens it and builds the menu again, so
	// Builds reaches 2.
	FHeadlessUI::Click(Combo);
	EXPECT_FALSE(Combo->IsOpen());
	FHeadlessUI::Click(Combo);
	EXPECT_EQ(Builds, 2);
}

TEST_F(WidgetTest, KeysGoToTheFocusedWidgetAndBubbleToItsParents)
{
	TSharedRef<FBindingContext> Context =
		MakeShared<FBindingContext>(TEXT("WidgetTest"), FText::GetEmpty(), NAME_None, NAME_None);
	// The context must be registered before MakeCommandInfo can create the F5 command in it.
	FInputBindingManager::Get().AddContext(Context);
	TSharedPtr<FUICommandInfo> Refresh;
	FUICommandInfo::MakeCommandInfo(Context, Refresh, TEXT("Refresh"), FText::GetEmpty(), FText::GetEmpty(),
		FSlateIcon(), EUserInterfaceActionType::Button, FInputChord(EKeys::F5));
	int32 Refreshes = 0;
	TSharedRef<FUICommandList> Commands = MakeShared<FUICommandList>();
	Commands->MapAction(Refresh, FExecuteAction::CreateLambda([&Refreshes]() {
		++Refreshes;
	}));

	TSharedPtr<SButton> Button;
	TSharedRef<SWidget> Panel = SNew(STestPanel, Commands)[SAssignNew(Button, SButton)];
	// With no focused widget, no one receives the key.
	EXPECT_FALSE(FHeadlessUI::PressKey(EKeys::F5)) << "nothing has focus";
	EXPECT_FALSE(FSlateApplication::Get().SetKeyboardFocus(Panel)) << "the panel takes no focus";
	ASSERT_TRUE(FSlateApplication::Get().SetKeyboardFocus(Button));
	// F5 goes first to the focused button, which leaves it unhandled. It then bubbles to
	// STestPanel::OnKeyDown, where the command list runs Refresh.
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::F5));
	EXPECT_EQ(Refreshes, 1);
	// F6 has no binding, so ProcessCommandBindings fails and the base handler leaves the key
	// unhandled.
	EXPECT_FALSE(FHeadlessUI::PressKey(EKeys::F6));
	// The binding manager outlives the test, so the context is removed here.
	FInputBindingManager::Get().RemoveContextByName(TEXT("WidgetTest"));
}

TEST_F(WidgetTest, HiddenWidgetsCannotBeClicked)
{
	TSharedRef<SWidget> Hidden = SNew(SBox).Visibility(EVisibility::Collapsed)[SNew(SButton)];
	// The button is visible itself, but its collapsed ancestor makes it not shown, so Click stops
	// the process.
	EXPECT_DEATH(FHeadlessUI::Click(FHeadlessUI::FindOneByType(Hidden, TEXT("SButton"))), "not shown");
	// FindOneByType stops the process unless it finds exactly one match; here it finds none.
	EXPECT_DEATH(FHeadlessUI::FindOneByType(Hidden, TEXT("SCheckBox")), "found 0");
}

TEST_F(WidgetTest, ToolbarWidgetsRunTheirEntries)
{
	int32 Updates = 0;
	bool bWeld = false;
	FToolBarBuilder Builder(nullptr);
	// The entry name "Update" becomes the widget's tag. The label becomes its text and the last
	// text becomes its tooltip.
	Builder.AddToolBarButton(FUIAction(FExecuteAction::CreateLambda([&Updates]() {
		++Updates;
	})),
		TEXT("Update"), FText::FromString(TEXT("Update")), FText::FromString(TEXT("Asks for the scene")));
	// A ToggleButton entry is made as an SCheckBox. Its checked state is read from the
	// FIsActionChecked lambda, so it follows bWeld.
	Builder.AddToolBarButton(FUIAction(FExecuteAction::CreateLambda([&bWeld]() {
		bWeld = !bWeld;
	}),
								 FCanExecuteAction(), FIsActionChecked::CreateLambda([&bWeld]() {
									 return bWeld;
								 })),
		TEXT("Weld"), FText::FromString(TEXT("Weld")), FText::GetEmpty(), TAttribute<FSlateIcon>(),
		EUserInterfaceActionType::ToggleButton);
	// The combo entry builds its menu through the extension delegate when it opens. Clicking
	// "Save" is what makes the menu entry appear.
	Builder.AddComboButton(FUIAction(), FMenuExtensionDelegate::CreateLambda([](FMenuBuilder& Menu) {
		Menu.AddMenuEntry(FText::FromString(TEXT("Save As Static Mesh")), FText::GetEmpty(), FSlateIcon(), FUIAction());
	}),
		FText::FromString(TEXT("Save")));
	TSharedRef<SWidget> Toolbar = Builder.MakeWidget();

	FHeadlessUI::Click(FHeadlessUI::FindOneByText(Toolbar, TEXT("Update")));
	EXPECT_EQ(Updates, 1);
	EXPECT_EQ(
		FHeadlessUI::FindOneByTag(Toolbar, TEXT("Update"))->GetToolTipText().ToString(), TEXT("Asks for the scene"));
	FHeadlessUI::Click(FHeadlessUI::FindOneByTag(Toolbar, TEXT("Weld")));
	EXPECT_TRUE(bWeld);
	EXPECT_TRUE(StaticCastSharedRef<SCheckBox>(FHeadlessUI::FindOneByTag(Toolbar, TEXT("Weld")))->IsChecked());
	FHeadlessUI::Click(FHeadlessUI::FindOneByText(Toolbar, TEXT("Save")));
	EXPECT_EQ(FHeadlessUI::FindByText(Toolbar, TEXT("Save As Static Mesh")).Num(), 1);
}

TEST_F(WidgetTest, EntriesWhoseActionIsNotVisibleAreCollapsed)
{
	bool bVisible = false;
	FMenuBuilder Builder(true, nullptr);
	Builder.AddMenuEntry(FText::FromString(TEXT("Export")), FText::GetEmpty(), FSlateIcon(),
		FUIAction(FExecuteAction(), FCanExecuteAction(), FIsActionChecked(),
			FIsActionButtonVisible::CreateLambda([&bVisible]() {
				return bVisible;
			})));
	TSharedRef<SWidget> Menu = Builder.MakeWidget();
	TSharedRef<SWidget> Label = FHeadlessUI::FindOneByText(Menu, TEXT("Export"));
	// The visibility lambda is read each time IsShown is asked. The label follows bVisible without
	// rebuilding the menu.
	EXPECT_FALSE(Label->IsShown());
	bVisible = true;
	EXPECT_TRUE(Label->IsShown());
}

TEST_F(WidgetTest, TypedTextEditsTheFieldAndCommitsOnEnterOrLeaving)
{
	TArray<FString> Changes;
	TArray<TPair<FString, ETextCommit::Type>> Commits;
	TSharedPtr<SEditableTextBox> Field;
	TSharedPtr<SButton> Other;
	TSharedRef<SWidget> Root = SNew(SVerticalBox) +
		SVerticalBox::Slot()[SAssignNew(Field, SEditableTextBox)
								 .Text(FText::FromString(TEXT("/Game/")))
								 .OnTextChanged_Lambda([&Changes](const FText& Text) {
									 Changes.Add(Text.ToString());
								 })
								 .OnTextCommitted_Lambda([&Commits](const FText& Text, ETextCommit::Type Type) {
									 Commits.Add(TPair<FString, ETextCommit::Type>(Text.ToString(), Type));
								 })] +
		SVerticalBox::Slot()[SAssignNew(Other, SButton)];

	// Six characters turn "/Game/" into "/Game/Shirtx". The BackSpace that follows reaches the
	// field, so typing leaves the field with keyboard focus.
	ASSERT_TRUE(FHeadlessUI::TypeText(Field.ToSharedRef(), TEXT("Shirtx")));
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::BackSpace));
	EXPECT_EQ(FHeadlessUI::FindOneByType(Root, TEXT("SEditableTextBox"))->GetReadableText(), TEXT("/Game/Shirt"));
	// There is one change per typed character plus one for BackSpace, which makes 7. The first
	// change is "/Game/S".
	ASSERT_EQ(Changes.Num(), 7);
	EXPECT_EQ(Changes[0], TEXT("/Game/S"));
	EXPECT_TRUE(FHeadlessUI::PressKey(EKeys::Enter));
	ASSERT_EQ(Commits.Num(), 1);
	EXPECT_EQ(Commits[0].Key, TEXT("/Game/Shirt"));
	EXPECT_EQ(Commits[0].Value, ETextCommit::OnEnter);

	FHeadlessUI::TypeText(Field.ToSharedRef(), TEXT("s"));
	// Clicking the other button moves focus away from the field. That commits "/Game/Shirts" with
	// OnUserMovedFocus.
	FHeadlessUI::Click(Other.ToSharedRef());
	ASSERT_EQ(Commits.Num(), 2);
	EXPECT_EQ(Commits[1].Key, TEXT("/Game/Shirts"));
	EXPECT_EQ(Commits[1].Value, ETextCommit::OnUserMovedFocus);
	// The button now has focus, so the characters go to the button and the field keeps its text.
	FHeadlessUI::TypeText(Other.ToSharedRef(), TEXT("x"));
	EXPECT_EQ(Field->GetText().ToString(), TEXT("/Game/Shirts")) << "characters go to the focused widget only";
}

TEST_F(WidgetTest, AWidgetsWindowIsFoundThroughItsParents)
{
	TSharedPtr<SButton> Inside;
	const TSharedRef<SWindow> Window = SNew(SWindow)[SNew(SVerticalBox) +
		SVerticalBox::Slot()[SAssignNew(Inside, SButton).Text(FText::FromString(TEXT("In")))]];
	const TSharedRef<SButton> Outside = SNew(SButton);

	// The window is found by walking up the button's parents. The window counts as its own window,
	// and a button with no parent has no window.
	EXPECT_EQ(FSlateApplication::Get().FindWidgetWindow(Inside.ToSharedRef()), Window);
	EXPECT_EQ(FSlateApplication::Get().FindWidgetWindow(Window), Window);
	EXPECT_FALSE(FSlateApplication::Get().FindWidgetWindow(Outside).IsValid());

	// Moved into the window later, the widget is found there too.
	Window->SetContent(Outside);
	EXPECT_EQ(FSlateApplication::Get().FindWidgetWindow(Outside), Window);
}
