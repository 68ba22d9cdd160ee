// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

// Which modifier keys are held while an input event happens.
class SLATECORE_API FModifierKeysState
{
public:
	// All keys up and caps lock off.
	FModifierKeysState() = default;
	// Arguments come as left/right pairs per modifier, then caps lock. Swapping two booleans still
	// compiles, so the order must be followed exactly.
	FModifierKeysState(bool bInIsLeftShiftDown, bool bInIsRightShiftDown, bool bInIsLeftControlDown,
		bool bInIsRightControlDown, bool bInIsLeftAltDown, bool bInIsRightAltDown, bool bInIsLeftCommandDown,
		bool bInIsRightCommandDown, bool bInAreCapsLocked)
		: bIsLeftShiftDown(bInIsLeftShiftDown)
		, bIsRightShiftDown(bInIsRightShiftDown)
		, bIsLeftControlDown(bInIsLeftControlDown)
		, bIsRightControlDown(bInIsRightControlDown)
		, bIsLeftAltDown(bInIsLeftAltDown)
		, bIsRightAltDown(bInIsRightAltDown)
		, bIsLeftCommandDown(bInIsLeftCommandDown)
		, bIsRightCommandDown(bInIsRightCommandDown)
		, bAreCapsLocked(bInAreCapsLocked)
	{
	}

	// Either side counts: a right Shift alone makes this true.
	bool IsShiftDown() const { return bIsLeftShiftDown || bIsRightShiftDown; }
	bool IsControlDown() const { return bIsLeftControlDown || bIsRightControlDown; }
	bool IsAltDown() const { return bIsLeftAltDown || bIsRightAltDown; }
	bool IsCommandDown() const { return bIsLeftCommandDown || bIsRightCommandDown; }
	bool AreCapsLocked() const { return bAreCapsLocked; }

private:
	bool bIsLeftShiftDown = false;
	bool bIsRightShiftDown = false;
	bool bIsLeftControlDown = false;
	bool bIsRightControlDown = false;
	bool bIsLeftAltDown = false;
	bool bIsRightAltDown = false;
	bool bIsLeftCommandDown = false;
	bool bIsRightCommandDown = false;
	bool bAreCapsLocked = false;
};

// Base of every input event: the modifier state, the index of the user who sent it, and whether it
// is a key repeat.
struct SLATECORE_API FInputEvent
{
	FInputEvent() = default;
	FInputEvent(const FModifierKeysState& InModifierKeys, const uint32 InUserIndex, const bool bInIsRepeat)
		: ModifierKeys(InModifierKeys)
		, UserIndex(InUserIndex)
		, bIsRepeat(bInIsRepeat)
	{
	}
	// Virtual so derived events can be deleted through a base pointer.
	virtual ~FInputEvent() = default;

	bool IsRepeat() const { return bIsRepeat; }
	bool IsShiftDown() const { return ModifierKeys.IsShiftDown(); }
	bool IsControlDown() const { return ModifierKeys.IsControlDown(); }
	bool IsAltDown() const { return ModifierKeys.IsAltDown(); }
	bool IsCommandDown() const { return ModifierKeys.IsCommandDown(); }
	const FModifierKeysState& GetModifierKeys() const { return ModifierKeys; }
	uint32 GetUserIndex() const { return UserIndex; }

protected:
	FModifierKeysState ModifierKeys;
	// Defaults to user 0, the same index FPointerEvent always uses.
	uint32 UserIndex = 0;
	bool bIsRepeat = false;
};

struct SLATECORE_API FKeyEvent : public FInputEvent
{
	FKeyEvent() = default;
	// CharacterCode and KeyCode are stored raw as given; nothing here checks that they agree with
	// Key.
	FKeyEvent(const FKey InKey, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex,
		const bool bInIsRepeat, const uint32 InCharacterCode, const uint32 InKeyCode)
		: FInputEvent(InModifierKeys, InUserIndex, bInIsRepeat)
		, Key(InKey)
		, CharacterCode(InCharacterCode)
		, KeyCode(InKeyCode)
	{
	}

	FKey GetKey() const { return Key; }
	uint32 GetCharacter() const { return CharacterCode; }
	uint32 GetKeyCode() const { return KeyCode; }

private:
	FKey Key;
	// Default-constructed key events carry zero codes.
	uint32 CharacterCode = 0;
	uint32 KeyCode = 0;
};

struct SLATECORE_API FCharacterEvent : public FInputEvent
{
	// There is no default constructor, so the character must always be given.
	FCharacterEvent(const TCHAR InCharacter, const FModifierKeysState& InModifierKeys, const uint32 InUserIndex,
		const bool bInIsRepeat)
		: FInputEvent(InModifierKeys, InUserIndex, bInIsRepeat)
		, Character(InCharacter)
	{
	}

	TCHAR GetCharacter() const { return Character; }

private:
	TCHAR Character;
};

// A mouse button press or release; the headless application sends the left button for a click.
struct SLATECORE_API FPointerEvent : public FInputEvent
{
	FPointerEvent() = default;
	// Explicit, so an FKey cannot silently convert into a pointer event. The user index is fixed
	// at 0 and the event is never a repeat.
	explicit FPointerEvent(
		const FKey InEffectingButton, const FModifierKeysState& InModifierKeys = FModifierKeysState())
		: FInputEvent(InModifierKeys, 0, false)
		, EffectingButton(InEffectingButton)
	{
	}

	FKey GetEffectingButton() const { return EffectingButton; }

private:
	FKey EffectingButton;
};
