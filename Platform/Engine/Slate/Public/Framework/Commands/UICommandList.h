// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/UIAction.h"
#include "Framework/Commands/UICommandInfo.h"
#include "Input/Events.h"

// Maps commands to the actions that run them. Appended lists are asked after the list's own
// mappings, in the order they were appended.
class SLATE_API FUICommandList : public TSharedFromThis<FUICommandList>
{
public:
	// Mapping a command that is mapped already (in this list) stops with an assertion.
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
		EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
		FCanExecuteAction CanExecuteAction, EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
		FCanExecuteAction CanExecuteAction, FIsActionChecked IsCheckedDelegate,
		EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
		FCanExecuteAction CanExecuteAction, FGetActionCheckState GetActionCheckState,
		EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
		FCanExecuteAction CanExecuteAction, FIsActionChecked IsCheckedDelegate,
		FIsActionButtonVisible IsVisibleDelegate, EUIActionRepeatMode RepeatMode = EUIActionRepeatMode::RepeatDisabled);
	void MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction);
	void UnmapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo);

	// Appending a list to itself, or a list already appended, stops with an assertion.
	void Append(const TSharedRef<FUICommandList>& InCommandsToAppend);

	bool IsActionMapped(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const;
	const FUIAction* GetActionForCommand(TSharedPtr<const FUICommandInfo> Command) const;

	// Runs the mapped action without asking whether it can run; false when nothing is mapped.
	bool ExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	// Runs the mapped action if it can run.
	bool TryExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	bool CanExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	bool CanRepeatAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	ECheckBoxState GetCheckState(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	bool IsChecked(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;
	bool IsVisible(const TSharedRef<const FUICommandInfo> InUICommandInfo) const;

	// Runs the command whose active chord the key event matches, if it can run (and, for a
	// repeated key, if it repeats). True when a command ran.
	bool ProcessCommandBindings(const FKeyEvent& InKeyEvent) const;

private:
	struct FMapping
	{
		TSharedPtr<const FUICommandInfo> Command;
		FUIAction Action;
	};

	const FMapping* FindMapping(const FUICommandInfo* Command) const;
	const FMapping* FindMappingForChord(const FInputChord& Chord) const;

	TArray<FMapping> Mappings;
	TArray<TSharedRef<FUICommandList>> ChildUICommandLists;
};
