// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"

DECLARE_DELEGATE(FExecuteAction);
DECLARE_DELEGATE_RetVal(bool, FCanExecuteAction);
DECLARE_DELEGATE_RetVal(bool, FIsActionChecked);
DECLARE_DELEGATE_RetVal(ECheckBoxState, FGetActionCheckState);
DECLARE_DELEGATE_RetVal(bool, FIsActionButtonVisible);

enum class EUIActionRepeatMode
{
	RepeatDisabled,
	RepeatEnabled,
};

// What a command or a menu entry does: run, whether it may run, whether it shows as checked and
// whether it is shown. Unbound parts mean: may run, unchecked, shown.
struct SLATE_API FUIAction
{
	FExecuteAction ExecuteAction;
	FCanExecuteAction CanExecuteAction;
	FGetActionCheckState GetActionCheckState;
	FIsActionButtonVisible IsActionVisibleDelegate;
	EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled;

	FUIAction() = default;
	FUIAction(FExecuteAction InExecuteAction, EUIActionRepeatMode InRepeatMode = EUIActionRepeatMode::RepeatDisabled);
	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction,
		EUIActionRepeatMode InRepeatMode = EUIActionRepeatMode::RepeatDisabled);
	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction,
		FIsActionChecked InIsCheckedDelegate, EUIActionRepeatMode InRepeatMode = EUIActionRepeatMode::RepeatDisabled);
	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction,
		FGetActionCheckState InGetActionCheckState,
		EUIActionRepeatMode InRepeatMode = EUIActionRepeatMode::RepeatDisabled);
	FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction,
		FIsActionChecked InIsCheckedDelegate, FIsActionButtonVisible InIsActionButtonVisible,
		EUIActionRepeatMode InRepeatMode = EUIActionRepeatMode::RepeatDisabled);

	bool IsBound() const { return ExecuteAction.IsBound(); }
	bool CanExecute() const { return !CanExecuteAction.IsBound() || CanExecuteAction.Execute(); }
	// Runs the action when one is bound; does not ask CanExecute.
	bool Execute() const { return ExecuteAction.ExecuteIfBound(); }
	ECheckBoxState GetCheckState() const
	{
		return GetActionCheckState.IsBound() ? GetActionCheckState.Execute() : ECheckBoxState::Unchecked;
	}
	bool IsVisible() const { return !IsActionVisibleDelegate.IsBound() || IsActionVisibleDelegate.Execute(); }
	bool CanRepeat() const { return RepeatMode == EUIActionRepeatMode::RepeatEnabled; }
};
