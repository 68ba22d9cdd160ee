#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/TypeHash.h"
#include "UObject/UnrealNames.h"

// Characters that an object's own name may not contain: among them the separators of object paths
// ('/', '.', ':') and '|', so that a name is never taken for a path.
#define INVALID_OBJECTNAME_CHARACTERS TEXT("\"' ,/.:|&!~\n\r\t@#(){}[]=;^%$`")

// Characters that a whole object path (package path, object names and their separators) may not
// contain.
#define INVALID_OBJECTPATH_CHARACTERS TEXT("\"' ,|&!~\n\r\t@#(){}[]=;^%$`")

// Characters that a long package name may not contain; '/' separates its path elements.
#define INVALID_LONGPACKAGE_CHARACTERS TEXT("\\:*?\"<>|' ,.&!~\n\r\t@#")

enum EFindName
{
	// Returns NAME_None when the name was never made.
	FNAME_Find,
	// Makes the name when it does not exist yet.
	FNAME_Add,
};

// An interned, case-insensitive name. Names that differ only in case are the
// same name and keep the spelling first seen. The empty string and "None" are
// NAME_None. Names are never freed; making them is thread-safe.
class CORE_API FName
{
public:
	FName() = default;
	FName(EName N)
		: Index(static_cast<uint32>(N))
	{
	}
	FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
	FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
	FName(int32 Len, const TCHAR* Name, EFindName FindType = FNAME_Add);
	explicit FName(const FString& Name, EFindName FindType = FNAME_Add);

	[[nodiscard]] FString ToString() const;
	void ToString(FString& Out) const;
	void AppendString(FString& Out) const;
	// Same as ToString: names carry no number suffix here.
	[[nodiscard]] FString GetPlainNameString() const { return ToString(); }

	[[nodiscard]] FORCEINLINE bool IsNone() const { return Index == 0; }
	[[nodiscard]] bool IsValid() const;

	[[nodiscard]] FORCEINLINE bool operator==(FName Other) const { return Index == Other.Index; }
	[[nodiscard]] bool operator==(const TCHAR* Other) const;

	// Alphabetical comparison ignoring case: negative, zero or positive.
	[[nodiscard]] int32 Compare(const FName& Other) const;
	[[nodiscard]] bool LexicalLess(const FName& Other) const { return Compare(Other) < 0; }
	// An order that is stable within one run but not alphabetical.
	[[nodiscard]] bool FastLess(const FName& Other) const { return Index < Other.Index; }

	friend FORCEINLINE uint32 GetTypeHash(FName Name) { return GetTypeHash(Name.Index); }

private:
	uint32 Index = 0;
};

struct FNameLexicalLess
{
	bool operator()(const FName& A, const FName& B) const { return A.LexicalLess(B); }
};

struct FNameFastLess
{
	bool operator()(const FName& A, const FName& B) const { return A.FastLess(B); }
};

[[nodiscard]] inline FString LexToString(const FName& Name)
{
	return Name.ToString();
}
