#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

namespace UE::ConfigCache::Private
{
struct FIniEntry
{
	FString Key;
	FString Value;
};

// A section's entries in file order; a key may appear several times (an array).
struct FIniSection
{
	FString Name;
	TArray<FIniEntry> Entries;

	const FIniEntry* FindFirst(const FString& Key) const;
	TArray<FString> GetValues(const FString& Key) const;
	// Replaces every entry of the key with the given values, keeping the
	// position of the first one. Returns whether anything changed.
	bool SetValues(const FString& Key, const TArray<FString>& Values);
	bool RemoveKey(const FString& Key);
	// The keys in order of first appearance.
	TArray<FString> GetKeys() const;
};

// The sections of one INI file, or of several layered ones, in order.
struct FIniDocument
{
	TArray<FIniSection> Sections;

	const FIniSection* Find(const FString& Name) const;
	FIniSection* Find(const FString& Name);
	FIniSection& FindOrAdd(const FString& Name);

	// Applies the lines of an INI file on top of what is there.
	void Apply(const FString& Text);
	// The text that, applied on top of Base, turns it into this document.
	FString MakeDifferenceText(const FIniDocument& Base) const;
};

// Writes a value so that Apply reads it back exactly.
FString EncodeIniValue(const FString& Value);
}
