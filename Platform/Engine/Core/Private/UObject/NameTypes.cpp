/*
 * Interns names in one process-wide table, so an FName holds only a uint32 index into it.
 * FindOrAdd lowercases the characters to form the lookup key and searches under a shared lock.
 * Only when it must add does it take the lock exclusively, and the new entry keeps the first
 * caller's spelling. Index 0 is set to "None" when the table is built, and empty or null input
 * maps to it. ToString, IsValid and Compare read entries back by index.
 */
#include "UObject/NameTypes.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

namespace
{
// The name table: one entry per case-insensitive name, holding the spelling first
// seen. It is never destroyed, so names stay valid during static destruction and
// on threads that outlive main.
class FNameTable
{
public:
	static FNameTable& Get()
	{
		static FNameTable* Table = new FNameTable();
		return *Table;
	}

	uint32 FindOrAdd(const TCHAR* Chars, int32 Len, EFindName FindType)
	{
		if (Len == 0)
		{
			// Empty input gives index 0, the "None" entry, whatever FindType asks for.
			return 0;
		}
		std::u16string Key(Chars, static_cast<SIZE_T>(Len));
		for (char16_t& Char : Key)
		{
			Char = FChar::ToLower(Char);
		}
		{
			std::shared_lock Lock(Mutex);
			const auto Found = Indices.find(Key);
			if (Found != Indices.end())
			{
				return Found->second;
			}
		}
		if (FindType == FNAME_Find)
		{
			return 0;
		}
		// The shared lock is released before this one is taken, so another thread may add the same
		// key in between; emplace then finds that key, bInserted is false and the other thread's
		// index is returned.
		std::unique_lock Lock(Mutex);
		// The new index is Entries.size() read under the exclusive lock, so it matches the slot
		// emplace_back fills; with None and one other name present, the next name gets 2.
		const auto [It, bInserted] = Indices.emplace(MoveTemp(Key), static_cast<uint32>(Entries.size()));
		if (bInserted)
		{
			Entries.emplace_back(Len, Chars);
		}
		return It->second;
	}

	FString GetString(uint32 Index) const
	{
		std::shared_lock Lock(Mutex);
		return Entries[Index];
	}

	bool IsValidIndex(uint32 Index) const
	{
		std::shared_lock Lock(Mutex);
		return Index < Entries.size();
	}

private:
	FNameTable()
	{
		Entries.emplace_back(TEXT("None"));
		Indices.emplace(u"none", 0);
	}

	mutable std::shared_mutex Mutex;
	std::deque<FString> Entries;
	std::unordered_map<std::u16string, uint32> Indices;
};
} // namespace

FName::FName(const TCHAR* Name, EFindName FindType)
	: Index(Name ? FNameTable::Get().FindOrAdd(Name, FCString::Strlen(Name), FindType) : 0)
{
}

FName::FName(const ANSICHAR* Name, EFindName FindType)
	: FName(FString(Name), FindType)
{
}

FName::FName(int32 Len, const TCHAR* Name, EFindName FindType)
	: Index(Name ? FNameTable::Get().FindOrAdd(Name, Len, FindType) : 0)
{
}

FName::FName(const FString& Name, EFindName FindType)
	: Index(FNameTable::Get().FindOrAdd(*Name, Name.Len(), FindType))
{
}

FString FName::ToString() const
{
	return FNameTable::Get().GetString(Index);
}

void FName::ToString(FString& Out) const
{
	Out = ToString();
}

void FName::AppendString(FString& Out) const
{
	Out += ToString();
}

bool FName::IsValid() const
{
	return FNameTable::Get().IsValidIndex(Index);
}

bool FName::operator==(const TCHAR* Other) const
{
	return ToString() == Other;
}

int32 FName::Compare(const FName& Other) const
{
	// Equal indices are the same case-insensitive name; otherwise the stored spellings are
	// compared ignoring case, which gives an order and not just inequality.
	if (Index == Other.Index)
	{
		return 0;
	}
	return FCString::Stricmp(*ToString(), *Other.ToString());
}
