// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// A key of the keyboard, named as the engine names it ("A", "F5", "Enter"). The empty key is
// NAME_None and is not valid.
struct INPUTCORE_API FKey
{
	FKey() = default;
	FKey(const FName InName)
		: KeyName(InName)
	{
	}
	FKey(const TCHAR* InName)
		: KeyName(InName)
	{
	}

	bool IsValid() const;
	FName GetFName() const { return KeyName; }
	FString ToString() const { return KeyName.ToString(); }
	FText GetDisplayName() const { return FText::FromName(KeyName); }
	bool IsModifierKey() const;

	friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
	friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }
	friend uint32 GetTypeHash(const FKey& Key) { return GetTypeHash(Key.KeyName); }

private:
	FName KeyName;
};

struct INPUTCORE_API EKeys
{
	static const FKey A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
	static const FKey Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine;
	static const FKey F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;
	static const FKey Enter, Escape, Tab, BackSpace, Delete, SpaceBar, Left, Right, Up, Down, Home, End;
	static const FKey LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt, LeftCommand, RightCommand;
	static const FKey LeftMouseButton, RightMouseButton, MiddleMouseButton;
	// Mouse movement along the screen's axes, reported as input axes.
	static const FKey MouseX, MouseY;
	// The platform's delete key: Delete, as on Windows.
	static const FKey Platform_Delete;
	static const FKey Invalid;
};
