/*
 * Defines a name and value pair. Its constructors turn bool and int32 values into text at once, so
 * every attribute holds two strings and compares by both.
 */
#pragma once

#include "CoreMinimal.h"

// One named value of an analytics event. Values are kept as the text the engine would send.
struct FAnalyticsEventAttribute
{
	FString AttrName;
	FString AttrValue;

	FAnalyticsEventAttribute() = default;
	FAnalyticsEventAttribute(const FString& InName, const FString& InValue)
		: AttrName(InName)
		, AttrValue(InValue)
	{
	}
	FAnalyticsEventAttribute(const FString& InName, const TCHAR* InValue)
		: AttrName(InName)
		, AttrValue(InValue)
	{
	}
	// A bool becomes the text true or false, and this exact-match overload is picked over the
	// int32 and TCHAR pointer ones.
	FAnalyticsEventAttribute(const FString& InName, bool bInValue)
		: AttrName(InName)
		, AttrValue(bInValue ? TEXT("true") : TEXT("false"))
	{
	}
	// FromInt gives decimal text, so -42 is stored as "-42".
	FAnalyticsEventAttribute(const FString& InName, int32 InValue)
		: AttrName(InName)
		, AttrValue(FString::FromInt(InValue))
	{
	}

	const FString& GetName() const { return AttrName; }
	const FString& GetValue() const { return AttrValue; }

	bool operator==(const FAnalyticsEventAttribute& Other) const
	{
		return AttrName == Other.AttrName && AttrValue == Other.AttrValue;
	}
};
