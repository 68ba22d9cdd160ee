/*
 * Keeps two indexes of objects, an (outer, name) to object map for lookup and an outer to
 * set-of-inners map. Add and Remove update both together. Both rebuild the key from the object's
 * current outer and name, so these must not change between Add and Remove.
 */
#include "UObject/UObjectHashTables.h"

#include "UObject/Object.h"

FUObjectHashTables& FUObjectHashTables::Get()
{
	static FUObjectHashTables* Tables = new FUObjectHashTables();
	return *Tables;
}

void FUObjectHashTables::Add(UObject* Object)
{
	const FKey Key{Object->GetOuter(), Object->GetFName()};
	// A second object with the same name under the same outer is fatal.
	checkf(!ByName.Contains(Key), TEXT("Object '%s' is hashed twice"), *Object->GetPathName());
	ByName.Add(Key, Object);
	ByOuter.FindOrAdd(Object->GetOuter()).Add(Object);
}

void FUObjectHashTables::Remove(UObject* Object)
{
	const FKey Key{Object->GetOuter(), Object->GetFName()};
	UObject** Found = ByName.Find(Key);
	checkf(Found && *Found == Object, TEXT("Object '%s' is not hashed"), *Object->GetPathName());
	ByName.Remove(Key);
	if (TSet<UObject*>* Inners = ByOuter.Find(Object->GetOuter()))
	{
		Inners->Remove(Object);
		// An outer's set is dropped once empty, so ByOuter holds only outers that have inners.
		if (Inners->Num() == 0)
		{
			ByOuter.Remove(Object->GetOuter());
		}
	}
}

UObject* FUObjectHashTables::Find(const UObject* Outer, FName Name) const
{
	UObject* const* Found = ByName.Find(FKey{Outer, Name});
	return Found ? *Found : nullptr;
}

void FUObjectHashTables::GetInners(const UObject* Outer, TArray<UObject*>& OutInners) const
{
	// Results are appended to OutInners without clearing it, in the set's iteration order.
	if (const TSet<UObject*>* Inners = ByOuter.Find(Outer))
	{
		for (UObject* Inner : *Inners)
		{
			OutInners.Add(Inner);
		}
	}
}
