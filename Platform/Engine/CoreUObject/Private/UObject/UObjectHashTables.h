#pragma once

#include "CoreMinimal.h"

class UObject;

// Finds objects by outer and name, and the objects of an outer.
class FUObjectHashTables
{
public:
	static FUObjectHashTables& Get();

	void Add(UObject* Object);
	void Remove(UObject* Object);
	UObject* Find(const UObject* Outer, FName Name) const;
	// The objects directly inside Outer (packages for a null outer).
	void GetInners(const UObject* Outer, TArray<UObject*>& OutInners) const;

private:
	struct FKey
	{
		const UObject* Outer;
		FName Name;

		bool operator==(const FKey& Other) const { return Outer == Other.Outer && Name == Other.Name; }
		friend uint32 GetTypeHash(const FKey& Key)
		{
			return HashCombineFast(PointerHash(Key.Outer), GetTypeHash(Key.Name));
		}
	};

	TMap<FKey, UObject*> ByName;
	TMap<const UObject*, TSet<UObject*>> ByOuter;
};
