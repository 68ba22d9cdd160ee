// Copyright ZEV. All Rights Reserved.

#include "Framework/Commands/UICommandList.h"

// This overload and the four after it only package their delegates into an FUIAction and hand it
// to the overload that stores mappings.
void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
	EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(MoveTemp(ExecuteAction), RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
	FCanExecuteAction CanExecuteAction, EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo, FUIAction(MoveTemp(ExecuteAction), MoveTemp(CanExecuteAction), RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
	FCanExecuteAction CanExecuteAction, FIsActionChecked IsCheckedDelegate, EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo,
		FUIAction(MoveTemp(ExecuteAction), MoveTemp(CanExecuteAction), MoveTemp(IsCheckedDelegate), RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
	FCanExecuteAction CanExecuteAction, FGetActionCheckState GetActionCheckState, EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo,
		FUIAction(MoveTemp(ExecuteAction), MoveTemp(CanExecuteAction), MoveTemp(GetActionCheckState), RepeatMode));
}

void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, FExecuteAction ExecuteAction,
	FCanExecuteAction CanExecuteAction, FIsActionChecked IsCheckedDelegate, FIsActionButtonVisible IsVisibleDelegate,
	EUIActionRepeatMode RepeatMode)
{
	MapAction(InUICommandInfo,
		FUIAction(MoveTemp(ExecuteAction), MoveTemp(CanExecuteAction), MoveTemp(IsCheckedDelegate),
			MoveTemp(IsVisibleDelegate), RepeatMode));
}

// A null command halts. A command already mapped here or in any appended list also halts, because
// FindMapping searches the children too.
void FUICommandList::MapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo, const FUIAction& InUIAction)
{
	checkf(InUICommandInfo.IsValid(), TEXT("A command list was asked to map no command"));
	checkf(FindMapping(InUICommandInfo.Get()) == nullptr, TEXT("Command '%s' is already mapped in this list"),
		*InUICommandInfo->GetCommandName().ToString());
	Mappings.Add(FMapping{InUICommandInfo, InUIAction});
}

// Removes the mapping from this list only; mappings in appended lists remain, and an unmapped
// command changes nothing.
void FUICommandList::UnmapAction(const TSharedPtr<const FUICommandInfo> InUICommandInfo)
{
	Mappings.RemoveAll([&InUICommandInfo](const FMapping& Mapping) {
		return Mapping.Command == InUICommandInfo;
	});
}

// Appending the list to itself, or appending the same list twice to it, halts.
void FUICommandList::Append(const TSharedRef<FUICommandList>& InCommandsToAppend)
{
	checkf(&InCommandsToAppend.Get() != this, TEXT("A command list cannot be appended to itself"));
	for (const TSharedRef<FUICommandList>& Child : ChildUICommandLists)
	{
		checkf(Child != InCommandsToAppend, TEXT("The command list is appended already"));
	}
	ChildUICommandLists.Add(InCommandsToAppend);
}

// Searches this list's own mappings in insertion order first, then each appended list depth first
// in the order they were appended. The first hit wins, so a parent's mapping shadows a child's.
const FUICommandList::FMapping* FUICommandList::FindMapping(const FUICommandInfo* Command) const
{
	for (const FMapping& Mapping : Mappings)
	{
		if (Mapping.Command.Get() == Command)
		{
			return &Mapping;
		}
	}
	for (const TSharedRef<FUICommandList>& Child : ChildUICommandLists)
	{
		if (const FMapping* Found = Child->FindMapping(Command))
		{
			return Found;
		}
	}
	return nullptr;
}

// Uses the same order as FindMapping but matches on active chords; the first command bound to the
// chord wins.
const FUICommandList::FMapping* FUICommandList::FindMappingForChord(const FInputChord& Chord) const
{
	for (const FMapping& Mapping : Mappings)
	{
		if (Mapping.Command->HasActiveChord(Chord))
		{
			return &Mapping;
		}
	}
	for (const TSharedRef<FUICommandList>& Child : ChildUICommandLists)
	{
		if (const FMapping* Found = Child->FindMappingForChord(Chord))
		{
			return Found;
		}
	}
	return nullptr;
}

bool FUICommandList::IsActionMapped(const TSharedPtr<const FUICommandInfo> InUICommandInfo) const
{
	return FindMapping(InUICommandInfo.Get()) != nullptr;
}

const FUIAction* FUICommandList::GetActionForCommand(TSharedPtr<const FUICommandInfo> Command) const
{
	const FMapping* Mapping = FindMapping(Command.Get());
	return Mapping ? &Mapping->Action : nullptr;
}

// Runs the action without asking CanExecute; an unmapped command gives false. TryExecuteAction
// checks CanExecute first.
bool FUICommandList::ExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FMapping* Mapping = FindMapping(&InUICommandInfo.Get());
	return Mapping && Mapping->Action.Execute();
}

bool FUICommandList::TryExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	return CanExecuteAction(InUICommandInfo) && ExecuteAction(InUICommandInfo);
}

bool FUICommandList::CanExecuteAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FMapping* Mapping = FindMapping(&InUICommandInfo.Get());
	return Mapping && Mapping->Action.CanExecute();
}

bool FUICommandList::CanRepeatAction(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FMapping* Mapping = FindMapping(&InUICommandInfo.Get());
	return Mapping && Mapping->Action.CanRepeat();
}

// An unmapped command reads as Unchecked.
ECheckBoxState FUICommandList::GetCheckState(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FMapping* Mapping = FindMapping(&InUICommandInfo.Get());
	return Mapping ? Mapping->Action.GetCheckState() : ECheckBoxState::Unchecked;
}

bool FUICommandList::IsChecked(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	return GetCheckState(InUICommandInfo) == ECheckBoxState::Checked;
}

// An unmapped command counts as visible.
bool FUICommandList::IsVisible(const TSharedRef<const FUICommandInfo> InUICommandInfo) const
{
	const FMapping* Mapping = FindMapping(&InUICommandInfo.Get());
	return !Mapping || Mapping->Action.IsVisible();
}

// Builds a chord from the key and its modifier states; Ctrl+Z held down, for example, finds
// whichever mapped command is bound to Ctrl+Z. It returns false for an invalid chord, no mapping,
// an action that cannot execute, or a repeated key press when the action does not allow repeats.
// Otherwise it returns what the action's Execute returns.
bool FUICommandList::ProcessCommandBindings(const FKeyEvent& InKeyEvent) const
{
	FInputChord Chord(InKeyEvent.GetKey());
	Chord.bShift = InKeyEvent.IsShiftDown();
	Chord.bCtrl = InKeyEvent.IsControlDown();
	Chord.bAlt = InKeyEvent.IsAltDown();
	Chord.bCmd = InKeyEvent.IsCommandDown();
	if (!Chord.IsValidChord())
	{
		return false;
	}
	const FMapping* Mapping = FindMappingForChord(Chord);
	if (Mapping == nullptr || !Mapping->Action.CanExecute() || (InKeyEvent.IsRepeat() && !Mapping->Action.CanRepeat()))
	{
		return false;
	}
	return Mapping->Action.Execute();
}
