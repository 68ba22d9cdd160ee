// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Commands/InputChord.h"
#include "Textures/SlateIcon.h"

namespace EUserInterfaceActionType
{
enum Type
{
	None,
	Button,
	ToggleButton,
	RadioButton,
	Check,
	CollapsedButton,
};
}

enum class EMultipleKeyBindingIndex : uint8
{
	Primary = 0,
	Secondary,
	NumChords,
};

// A named group of commands (a command set), with the style set its icons come from.
class SLATE_API FBindingContext : public TSharedFromThis<FBindingContext>
{
public:
	FBindingContext(
		const FName InContextName, const FText& InContextDesc, const FName InContextParent, const FName InStyleSetName)
		: ContextName(InContextName)
		, ContextParent(InContextParent)
		, ContextDesc(InContextDesc)
		, StyleSetName(InStyleSetName)
	{
		checkf(!InContextName.IsNone(), TEXT("A binding context needs a name"));
	}
	virtual ~FBindingContext() = default;

	FName GetContextName() const { return ContextName; }
	FName GetContextParent() const { return ContextParent; }
	const FText& GetContextDesc() const { return ContextDesc; }
	FName GetStyleSetName() const { return StyleSetName; }

private:
	FName ContextName;
	FName ContextParent;
	FText ContextDesc;
	FName StyleSetName;
};

// One command of a binding context: its name, texts, icon, kind and shortcuts.
class SLATE_API FUICommandInfo
{
public:
	explicit FUICommandInfo(const FName InBindingContext);

	// Makes the command, sets its default chords as its active ones and adds it to the binding
	// manager under its context.
	static void MakeCommandInfo(const TSharedRef<FBindingContext>& InContext, TSharedPtr<FUICommandInfo>& OutCommand,
		const FName InCommandName, const FText& InCommandLabel, const FText& InCommandDesc, const FSlateIcon& InIcon,
		const EUserInterfaceActionType::Type InUserInterfaceType, const FInputChord& InDefaultChord,
		const FInputChord& InAlternateDefaultChord = FInputChord());

	const FText& GetLabel() const { return Label; }
	const FText& GetDescription() const { return Description; }
	FName GetCommandName() const { return CommandName; }
	FName GetBindingContext() const { return BindingContext; }
	const FSlateIcon& GetIcon() const { return Icon; }
	EUserInterfaceActionType::Type GetUserInterfaceType() const { return UserInterfaceType; }

	const FInputChord& GetDefaultChord(const EMultipleKeyBindingIndex InChordIndex) const;
	TSharedRef<const FInputChord> GetActiveChord(const EMultipleKeyBindingIndex InChordIndex) const;
	void SetActiveChord(const FInputChord& InChord, const EMultipleKeyBindingIndex InChordIndex);
	void RemoveActiveChord(const EMultipleKeyBindingIndex InChordIndex);
	// True when the chord is valid and one of the command's active chords.
	bool HasActiveChord(const FInputChord InChord) const;
	bool HasDefaultChord(const FInputChord& InChord) const;
	// The primary active chord as text ("Ctrl+S"), empty without one.
	FText GetInputText() const;

private:
	static int32 ChordSlot(EMultipleKeyBindingIndex InChordIndex);

	FName BindingContext;
	FName CommandName;
	FText Label;
	FText Description;
	FSlateIcon Icon;
	EUserInterfaceActionType::Type UserInterfaceType = EUserInterfaceActionType::Button;
	FInputChord DefaultChords[2];
	TSharedRef<FInputChord> ActiveChords[2] = {MakeShared<FInputChord>(), MakeShared<FInputChord>()};
};

namespace UE::Slate::Private
{
// What UI_COMMAND expands to: the label, tooltip and icon names are made from the command's name.
SLATE_API void MakeUICommand(FBindingContext* This, TSharedPtr<FUICommandInfo>& OutCommand,
	const TCHAR* LocalizationNamespace, const TCHAR* CommandName, const TCHAR* TooltipKey,
	const ANSICHAR* DotCommandName, const TCHAR* FriendlyName, const TCHAR* Description,
	const EUserInterfaceActionType::Type CommandType, const FInputChord& DefaultChord,
	const FInputChord& AlternateDefaultChord = FInputChord());
}

// Defines a command in a command set's RegisterCommands: label and tooltip are localised in
// LOCTEXT_NAMESPACE under the keys "<Command>" and "<Command>_ToolTip"; the icon is the brush
// "<Context>.<Command>" of the set's style set.
#define UI_COMMAND(CommandId, FriendlyName, InDescription, CommandType, InDefaultChord, ...)                           \
	UE::Slate::Private::MakeUICommand(this, CommandId, TEXT(LOCTEXT_NAMESPACE), TEXT(#CommandId),                      \
		TEXT(#CommandId) TEXT("_ToolTip"), "." #CommandId, TEXT(FriendlyName), TEXT(InDescription), CommandType,       \
		InDefaultChord, ##__VA_ARGS__)
