// Copyright ZEV. All Rights Reserved.

#include "Framework/Commands/UICommandInfo.h"

#include "Framework/Commands/InputBindingManager.h"
#include "Styling/ISlateStyle.h"

// An invalid chord gives empty text. Modifiers always come in the order Ctrl, Alt, Shift, Cmd
// before the key, so Shift+Control with S reads "Ctrl+Shift+S".
FText FInputChord::GetInputText() const
{
	if (!IsValidChord())
	{
		return FText::GetEmpty();
	}
	FString Text;
	if (bCtrl)
	{
		Text += TEXT("Ctrl+");
	}
	if (bAlt)
	{
		Text += TEXT("Alt+");
	}
	if (bShift)
	{
		Text += TEXT("Shift+");
	}
	if (bCmd)
	{
		Text += TEXT("Cmd+");
	}
	return FText::FromString(Text + Key.ToString());
}

FUICommandInfo::FUICommandInfo(const FName InBindingContext)
	: BindingContext(InBindingContext)
{
}

// Default and active chords start equal. Active chords are written through their shared objects,
// so anyone holding one from GetActiveChord sees later rebinding.
void FUICommandInfo::MakeCommandInfo(const TSharedRef<FBindingContext>& InContext,
	TSharedPtr<FUICommandInfo>& OutCommand, const FName InCommandName, const FText& InCommandLabel,
	const FText& InCommandDesc, const FSlateIcon& InIcon, const EUserInterfaceActionType::Type InUserInterfaceType,
	const FInputChord& InDefaultChord, const FInputChord& InAlternateDefaultChord)
{
	checkf(!InCommandName.IsNone(), TEXT("A command needs a name"));
	TSharedRef<FUICommandInfo> Command = MakeShared<FUICommandInfo>(InContext->GetContextName());
	Command->CommandName = InCommandName;
	Command->Label = InCommandLabel;
	Command->Description = InCommandDesc;
	Command->Icon = InIcon;
	Command->UserInterfaceType = InUserInterfaceType;
	Command->DefaultChords[0] = InDefaultChord;
	Command->DefaultChords[1] = InAlternateDefaultChord;
	*Command->ActiveChords[0] = InDefaultChord;
	*Command->ActiveChords[1] = InAlternateDefaultChord;
	// Registration comes before OutCommand is set; a duplicate name halts here, so OutCommand is
	// never assigned a command the manager rejected.
	FInputBindingManager::Get().CreateInputCommand(InContext, Command);
	OutCommand = Command;
}

// The enum value is used directly as the slot in the two-entry chord arrays; NumChords halts.
int32 FUICommandInfo::ChordSlot(EMultipleKeyBindingIndex InChordIndex)
{
	checkf(InChordIndex != EMultipleKeyBindingIndex::NumChords, TEXT("A command has a primary and a secondary chord"));
	return static_cast<int32>(InChordIndex);
}

const FInputChord& FUICommandInfo::GetDefaultChord(const EMultipleKeyBindingIndex InChordIndex) const
{
	return DefaultChords[ChordSlot(InChordIndex)];
}

TSharedRef<const FInputChord> FUICommandInfo::GetActiveChord(const EMultipleKeyBindingIndex InChordIndex) const
{
	return ActiveChords[ChordSlot(InChordIndex)];
}

// Overwrites the shared chord in place rather than replacing the pointer, so references already
// handed out follow the change.
void FUICommandInfo::SetActiveChord(const FInputChord& InChord, const EMultipleKeyBindingIndex InChordIndex)
{
	*ActiveChords[ChordSlot(InChordIndex)] = InChord;
}

// The slot gets an empty chord.
void FUICommandInfo::RemoveActiveChord(const EMultipleKeyBindingIndex InChordIndex)
{
	*ActiveChords[ChordSlot(InChordIndex)] = FInputChord();
}

// An invalid chord never matches, so a cleared slot cannot be found by passing an empty chord.
bool FUICommandInfo::HasActiveChord(const FInputChord InChord) const
{
	return InChord.IsValidChord() && (*ActiveChords[0] == InChord || *ActiveChords[1] == InChord);
}

bool FUICommandInfo::HasDefaultChord(const FInputChord& InChord) const
{
	return InChord.IsValidChord() && (DefaultChords[0] == InChord || DefaultChords[1] == InChord);
}

// Only the primary active chord is shown; the secondary one never appears in this text.
FText FUICommandInfo::GetInputText() const
{
	return ActiveChords[0]->GetInputText();
}

// The icon name joins the context name with the dot command name. The label is localized under the
// command name as key and the description under the tooltip key, both in the given namespace.
void UE::Slate::Private::MakeUICommand(FBindingContext* This, TSharedPtr<FUICommandInfo>& OutCommand,
	const TCHAR* LocalizationNamespace, const TCHAR* CommandName, const TCHAR* TooltipKey,
	const ANSICHAR* DotCommandName, const TCHAR* FriendlyName, const TCHAR* Description,
	const EUserInterfaceActionType::Type CommandType, const FInputChord& DefaultChord,
	const FInputChord& AlternateDefaultChord)
{
	const FSlateIcon Icon(This->GetStyleSetName(), ISlateStyle::Join(This->GetContextName(), DotCommandName));
	FUICommandInfo::MakeCommandInfo(This->AsShared(), OutCommand, FName(CommandName),
		FText::AsLocalizable_Advanced(LocalizationNamespace, CommandName, FriendlyName),
		FText::AsLocalizable_Advanced(LocalizationNamespace, TooltipKey, Description), Icon, CommandType, DefaultChord,
		AlternateDefaultChord);
}
