/*
 * Hands out and recycles slots in the global object array. Chunks are allocated when first needed,
 * and freed indices are reused most recent first. Each allocation gets a fresh serial number, so
 * weak pointers to a slot's previous occupant stop matching.
 */
#include "UObject/UObjectArray.h"

FUObjectArray& FUObjectArray::Get()
{
	// Never destroyed: objects may be looked up while the process exits.
	static FUObjectArray* Array = new FUObjectArray();
	return *Array;
}

int32 FUObjectArray::AllocateIndex(UObject* Object)
{
	int32 Index;
	if (FreeIndices.Num() > 0)
	{
		Index = FreeIndices.Pop();
	}
	else
	{
		Index = NumElements++;
		const int32 Chunk = Index / ChunkSize;
		// Capacity is MaxChunks * ChunkSize = 1024 * 65536 = 67,108,864 slots; past that the check
		// is fatal.
		checkf(Chunk < MaxChunks, TEXT("Too many objects: the object array holds %d"), MaxChunks * ChunkSize);
		if (Chunks[Chunk] == nullptr)
		{
			Chunks[Chunk] = new FUObjectItem[ChunkSize];
		}
	}
	FUObjectItem& Item = GetItemChecked(Index);
	Item.Object = Object;
	Item.Flags = EInternalObjectFlags::None;
	// Serials start at 1, so a live slot never shares the 0 held by a free slot.
	Item.SerialNumber = NextSerialNumber++;
	return Index;
}

void FUObjectArray::FreeIndex(int32 Index)
{
	FUObjectItem& Item = GetItemChecked(Index);
	// Resetting the slot sets its serial back to 0, so any weak pointer holding the old serial no
	// longer resolves.
	Item = FUObjectItem();
	FreeIndices.Add(Index);
}

FUObjectItem* FUObjectArray::GetItem(int32 Index)
{
	if (Index < 0 || Index >= NumElements)
	{
		return nullptr;
	}
	// Example: index 70000 falls in chunk 1 at offset 70000 - 65536 = 4464. Indices below
	// NumElements can still be free slots whose Object is null.
	return &Chunks[Index / ChunkSize][Index % ChunkSize];
}

FUObjectItem& FUObjectArray::GetItemChecked(int32 Index)
{
	FUObjectItem* Item = GetItem(Index);
	checkf(Item, TEXT("Object index %d is out of range"), Index);
	return *Item;
}
