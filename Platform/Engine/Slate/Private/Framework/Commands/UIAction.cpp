// Copyright ZEV. All Rights Reserved.

#include "Framework/Commands/UIAction.h"

// Delegates not passed stay unbound.
FUIAction::FUIAction(FExecuteAction InExecuteAction, EUIActionRepeatMode InRepeatMode)
	: ExecuteAction(MoveTemp(InExecuteAction))
	, RepeatMode(InRepeatMode)
{
}

FUIAction::FUIAction(
	FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction, EUIActionRepeatMode InRepeatMode)
	: ExecuteAction(MoveTemp(InExecuteAction))
	, CanExecuteAction(MoveTemp(InCanExecuteAction))
	, RepeatMode(InRepeatMode)
{
}

// Forwards to the full constructor with an unbound visibility delegate, where the boolean checked
// delegate is adapted.
FUIAction::FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction,
	FIsActionChecked InIsCheckedDelegate, EUIActionRepeatMode InRepeatMode)
	: FUIAction(MoveTemp(InExecuteAction), MoveTemp(InCanExecuteAction), MoveTemp(InIsCheckedDelegate),
		  FIsActionButtonVisible(), InRepeatMode)
{
}

FUIAction::FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction,
	FGetActionCheckState InGetActionCheckState, EUIActionRepeatMode InRepeatMode)
	: ExecuteAction(MoveTemp(InExecuteAction))
	, CanExecuteAction(MoveTemp(InCanExecuteAction))
	, GetActionCheckState(MoveTemp(InGetActionCheckState))
	, RepeatMode(InRepeatMode)
{
}

FUIAction::FUIAction(FExecuteAction InExecuteAction, FCanExecuteAction InCanExecuteAction,
	FIsActionChecked InIsCheckedDelegate, FIsActionButtonVisible InIsActionButtonVisible,
	EUIActionRepeatMode InRepeatMode)
	: ExecuteAction(MoveTemp(InExecuteAction))
	, CanExecuteAction(MoveTemp(InCanExecuteAction))
	, IsActionVisibleDelegate(MoveTemp(InIsActionButtonVisible))
	, RepeatMode(InRepeatMode)
{
	// The boolean delegate becomes a check-state delegate: true gives Checked and false gives
	// Unchecked, never Undetermined. The lambda owns the moved delegate. When it is unbound,
	// GetActionCheckState also stays unbound.
	if (InIsCheckedDelegate.IsBound())
	{
		GetActionCheckState = FGetActionCheckState::CreateLambda([IsChecked = MoveTemp(InIsCheckedDelegate)]() {
			return IsChecked.Execute() ? ECheckBoxState::Checked : ECheckBoxState::Unchecked;
		});
	}
}
