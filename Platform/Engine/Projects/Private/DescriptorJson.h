#pragma once

#include "CoreMinimal.h"

namespace UE::Projects::Private
{
// A parsed JSON value, as the descriptor files need it.
struct FJsonValue
{
	enum class EType
	{
		Null,
		Boolean,
		Number,
		String,
		Array,
		Object,
	};

	EType Type = EType::Null;
	bool bBoolean = false;
	double Number = 0.0;
	FString String;
	TArray<TSharedPtr<FJsonValue>> Array;
	// Fields in file order.
	TArray<TPair<FString, TSharedPtr<FJsonValue>>> Object;

	// An object's field; names ignore case and a repeated name means its last value.
	const FJsonValue* Field(const TCHAR* Name) const;
	// Typed field access; false (and the output untouched) when the field is
	// absent or has another type.
	bool TryGetString(const TCHAR* Name, FString& Out) const;
	bool TryGetBool(const TCHAR* Name, bool& Out) const;
	bool TryGetNumber(const TCHAR* Name, double& Out) const;
	bool TryGetInt(const TCHAR* Name, int32& Out) const;
};

// Parses a complete JSON text (RFC 8259). On failure OutError names the
// problem and its line.
bool ParseJson(const FString& Text, FJsonValue& OutRoot, FString& OutError);
}
