#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

class UObject;

// One slot of the object array: the object, the state the object system keeps
// beside it, and the serial number weak pointers compare against.
struct FUObjectItem
{
	UObject* Object = nullptr;
	EInternalObjectFlags Flags = EInternalObjectFlags::None;
	// 0 while the slot is free; every new occupant gets a new number.
	int32 SerialNumber = 0;

	bool HasAnyFlags(EInternalObjectFlags InFlags) const { return (Flags & InFlags) != EInternalObjectFlags::None; }
	void SetFlags(EInternalObjectFlags InFlags) { Flags |= InFlags; }
	void ClearFlags(EInternalObjectFlags InFlags) { Flags &= ~InFlags; }
};

// Every object has a slot, found by its index. Slots live in fixed chunks so
// that they never move once handed out.
class FUObjectArray
{
public:
	static FUObjectArray& Get();

	int32 AllocateIndex(UObject* Object);
	void FreeIndex(int32 Index);
	FUObjectItem* GetItem(int32 Index);
	FUObjectItem& GetItemChecked(int32 Index);
	int32 Num() const { return NumElements; }

private:
	static constexpr int32 ChunkSize = 64 * 1024;
	static constexpr int32 MaxChunks = 1024;

	FUObjectItem* Chunks[MaxChunks] = {};
	int32 NumElements = 0;
	int32 NextSerialNumber = 1;
	TArray<int32> FreeIndices;
};
