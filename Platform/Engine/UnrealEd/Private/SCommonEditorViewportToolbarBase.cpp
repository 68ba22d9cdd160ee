// Copyright ZEV. All Rights Reserved.

#include "SCommonEditorViewportToolbarBase.h"

#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "SEditorViewport.h"
#include "Widgets/Input/SComboButton.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

// Builds a row with one "Show" combo button whose menu is rebuilt by GenerateShowMenu each time it
// opens. The provider must be valid here and is held weakly afterwards.
void SCommonEditorViewportToolbarBase::Construct(
	const FArguments& InArgs, const TSharedPtr<ICommonEditorViewportToolbarInfoProvider>& InInfoProvider)
{
	(void)InArgs;
	checkf(InInfoProvider.IsValid(), TEXT("A viewport toolbar needs its viewport's information provider"));
	InfoProviderPtr = InInfoProvider;
	ChildSlot[SNew(SHorizontalBox) +
		SHorizontalBox::Slot().AutoWidth()[SNew(SComboButton)
											   .Tag(TEXT("EditorViewportToolBar.ShowMenu"))
											   .ButtonContent()[SNew(STextBlock).Text(FText::FromString(TEXT("Show")))]
											   .OnGetMenuContent_Lambda([this] {
												   return GenerateShowMenu();
											   })]];
}

// Fails the check if the provider's viewport was destroyed while this toolbar still uses it.
ICommonEditorViewportToolbarInfoProvider& SCommonEditorViewportToolbarBase::GetInfoProvider() const
{
	const TSharedPtr<ICommonEditorViewportToolbarInfoProvider> InfoProvider = InfoProviderPtr.Pin();
	checkf(InfoProvider.IsValid(), TEXT("The viewport toolbar outlived its viewport"));
	return *InfoProvider;
}

// The builder takes the viewport widget's command list, but no entries are added, so the resulting
// menu is empty.
TSharedRef<SWidget> SCommonEditorViewportToolbarBase::GenerateShowMenu() const
{
	FMenuBuilder ShowMenuBuilder(true, GetInfoProvider().GetViewportWidget()->GetCommandList());
	return ShowMenuBuilder.MakeWidget();
}
