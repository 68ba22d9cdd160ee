// Copyright ZEV. All Rights Reserved.

#include "Framework/Commands/UICommandList.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "Widgets/SWidget.h"

FText FMultiBlock::GetLabel() const
{
	// An explicit override wins. Otherwise the command's label is used, or empty text when there
	// is no command. GetToolTip follows the same order with the command's description.
	if (LabelOverride.IsSet())
	{
		return LabelOverride.Get();
	}
	return Command.IsValid() ? Command->GetLabel() : FText::GetEmpty();
}

FText FMultiBlock::GetToolTip() const
{
	if (ToolTipOverride.IsSet())
	{
		return ToolTipOverride.Get();
	}
	return Command.IsValid() ? Command->GetDescription() : FText::GetEmpty();
}

FSlateIcon FMultiBlock::GetIcon() const
{
	// The override counts only when it holds a set icon; otherwise the command's icon is used.
	if (IconOverride.IsSet() && IconOverride.Get().IsSet())
	{
		return IconOverride.Get();
	}
	return Command.IsValid() ? Command->GetIcon() : FSlateIcon();
}

const FUIAction* FMultiBlock::GetAction() const
{
	// With a command, the action comes from the command list, and is null when there is no list or
	// no mapping. Without a command, the block's own actions are used.
	if (Command.IsValid())
	{
		return CommandList.IsValid() ? CommandList->GetActionForCommand(Command) : nullptr;
	}
	return &DirectActions;
}

bool FMultiBlock::IsEnabled() const
{
	const FUIAction* Action = GetAction();
	// A block with no resolvable action is disabled, yet IsVisible reports it visible and
	// GetCheckState reports it unchecked.
	return Action != nullptr && Action->CanExecute();
}

bool FMultiBlock::IsVisible() const
{
	const FUIAction* Action = GetAction();
	return Action == nullptr || Action->IsVisible();
}

ECheckBoxState FMultiBlock::GetCheckState() const
{
	const FUIAction* Action = GetAction();
	return Action ? Action->GetCheckState() : ECheckBoxState::Unchecked;
}

bool FMultiBlock::Click() const
{
	const FUIAction* Action = GetAction();
	// Executes only when the action can execute; otherwise returns false, else Execute's result.
	return Action != nullptr && Action->CanExecute() && Action->Execute();
}

TArray<TSharedRef<const FMultiBlock>> FMultiBox::FindBlocksByLabel(const FString& Label) const
{
	TArray<TSharedRef<const FMultiBlock>> Found;
	for (const TSharedRef<const FMultiBlock>& Block : Blocks)
	{
		// Requires an exact full-string match, including labels that come from a command.
		if (Block->GetLabel().ToString() == Label)
		{
			Found.Add(Block);
		}
	}
	return Found;
}

// Returns null unless a content generator is bound. The builder shares this block's command list
// and extender, so submenu commands resolve the same way.
TSharedPtr<FMultiBox> FMultiBlock::BuildMenu() const
{
	if (!MenuContentGenerator.IsBound())
	{
		return nullptr;
	}
	FMenuBuilder MenuBuilder(true, CommandList, MenuExtender);
	MenuContentGenerator.Execute(MenuBuilder);
	return MenuBuilder.GetMultiBox();
}

TSharedRef<SWidget> FMultiBlock::BuildMenuWidget() const
{
	// A custom widget generator takes priority over the built menu; with no menu at all, the null
	// widget is returned.
	if (MenuWidgetGenerator.IsBound())
	{
		return MenuWidgetGenerator.Execute();
	}
	const TSharedPtr<FMultiBox> Menu = BuildMenu();
	return Menu.IsValid() ? Menu->MakeWidget() : SNullWidget::NullWidget;
}

TSharedPtr<FMultiBox> FMultiBox::OpenMenu(const FString& Label) const
{
	// Returns the menu of the first block with that label that builds one, or null when none does.
	for (const TSharedRef<const FMultiBlock>& Block : FindBlocksByLabel(Label))
	{
		if (TSharedPtr<FMultiBox> Menu = Block->BuildMenu())
		{
			return Menu;
		}
	}
	return nullptr;
}
