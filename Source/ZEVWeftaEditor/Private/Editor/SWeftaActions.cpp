// Copyright ZEV. All Rights Reserved.

#include "Editor/SWeftaActions.h"

#include "Framework/Commands/UICommandList.h"

namespace
{
// One command list for the module, shared by every SWeftaActions widget and every GetActionList
// caller.
const TSharedRef<FUICommandList> ActionList = MakeShared<FUICommandList>();
}

void SWeftaActions::Construct(const FArguments& InArgs)
{
	ChildSlot[InArgs._Content.Widget];
}

FReply SWeftaActions::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	(void)MyGeometry;
	ActionList->ProcessCommandBindings(InKeyEvent);
	// Handled even when no binding matched, so no key reaches the parents.
	return FReply::Handled();
}

const TSharedRef<FUICommandList>& SWeftaActions::GetActionList()
{
	return ActionList;
}
