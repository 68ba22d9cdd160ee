// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

namespace EModifierKey
{
typedef uint8 Type;

const Type None = 0;
const Type Control = 1 << 0;
const Type Alt = 1 << 1;
const Type Shift = 1 << 2;
const Type Command = 1 << 3;
}

// A key with the modifiers that must be held with it. The default chord has no key and is not
// valid: a command with it has no shortcut.
struct SLATE_API FInputChord
{
	FKey Key;
	uint32 bShift : 1;
	uint32 bCtrl : 1;
	uint32 bAlt : 1;
	uint32 bCmd : 1;

	FInputChord()
		: bShift(false)
		, bCtrl(false)
		, bAlt(false)
		, bCmd(false)
	{
	}

	FInputChord(const FKey InKey, const EModifierKey::Type InModifierKeys = EModifierKey::None)
		: Key(InKey)
		, bShift((InModifierKeys & EModifierKey::Shift) != 0)
		, bCtrl((InModifierKeys & EModifierKey::Control) != 0)
		, bAlt((InModifierKeys & EModifierKey::Alt) != 0)
		, bCmd((InModifierKeys & EModifierKey::Command) != 0)
	{
	}

	FInputChord(const EModifierKey::Type InModifierKeys, const FKey InKey)
		: FInputChord(InKey, InModifierKeys)
	{
	}

	bool IsValidChord() const { return Key.IsValid() && !Key.IsModifierKey(); }
	bool NeedsShift() const { return bShift; }
	bool NeedsControl() const { return bCtrl; }
	bool NeedsAlt() const { return bAlt; }
	bool NeedsCommand() const { return bCmd; }

	// "Ctrl+Shift+S" style; empty for a chord that is not valid.
	FText GetInputText() const;

	friend bool operator==(const FInputChord& A, const FInputChord& B)
	{
		return A.Key == B.Key && A.bShift == B.bShift && A.bCtrl == B.bCtrl && A.bAlt == B.bAlt && A.bCmd == B.bCmd;
	}
	friend bool operator!=(const FInputChord& A, const FInputChord& B) { return !(A == B); }
};
