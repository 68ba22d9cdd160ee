/*
 * Holds the non-template parts of attribute storage. PrefaultReservedMemory maps a large reserved
 * range up front on Linux. FAttributesSetBase keeps a list of named, owned arrays: lookups scan
 * the list by name, copies deep-clone each array, and element counts and reservations go to every
 * array.
 */
#include "MeshAttributeArray.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Only whole pages inside the range are touched. With 4096-byte pages, Begin 0x1001 rounds up to
// 0x2000 and End 0x5FFF rounds down to 0x5000. Elsewhere the function does nothing.
void PrefaultReservedMemory(void* Begin, void* End)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
	// Small ranges share pages with other allocations and fault in quickly anyway.
	constexpr uintptr_t MinBytes = 1u << 21;
	const uintptr_t PageSize = (uintptr_t)sysconf(_SC_PAGESIZE);
	const uintptr_t First = ((uintptr_t)Begin + PageSize - 1) & ~(PageSize - 1);
	const uintptr_t Last = (uintptr_t)End & ~(PageSize - 1);
	// The range must span at least 2 MiB (1 << 21 bytes) of whole pages before madvise is called.
	if (Last > First && Last - First >= MinBytes)
	{
		// Without support the pages simply fault in as they are written.
		(void)madvise((void*)First, Last - First, MADV_POPULATE_WRITE);
	}
#else
	(void)Begin;
	(void)End;
#endif
}

// Clone gives the copy its own values, so changing one set leaves the other unchanged.
FAttributesSetBase::FAttributesSetBase(const FAttributesSetBase& Other)
	: NumElements(Other.NumElements)
{
	for (const FNamedAttribute& Attribute : Other.Attributes)
	{
		AddArray(Attribute.Name, Attribute.Array->Clone());
	}
}

FAttributesSetBase& FAttributesSetBase::operator=(const FAttributesSetBase& Other)
{
	// Self-assignment is skipped. Otherwise it copies into a temporary and moves that in, so the
	// old arrays are released by the move.
	if (this != &Other)
	{
		FAttributesSetBase Copy(Other);
		*this = MoveTemp(Copy);
	}
	return *this;
}

bool FAttributesSetBase::HasAttribute(const FName AttributeName) const
{
	return FindArray(AttributeName) != nullptr;
}

int32 FAttributesSetBase::GetAttributeChannelCount(const FName AttributeName) const
{
	for (const FNamedAttribute& Attribute : Attributes)
	{
		if (Attribute.Name == AttributeName)
		{
			return Attribute.Array->GetNumChannels();
		}
	}
	return 0;
}

// Removes only the first entry of that name; RegisterAttribute adds one only when none exists.
void FAttributesSetBase::UnregisterAttribute(const FName AttributeName)
{
	for (int32 Index = 0; Index < Attributes.Num(); ++Index)
	{
		if (Attributes[Index].Name == AttributeName)
		{
			Attributes.RemoveAt(Index);
			return;
		}
	}
}

void FAttributesSetBase::SetNumElements(int32 InNumElements)
{
	// The stored count sizes attributes registered later, because RegisterAttribute passes
	// NumElements to each new array.
	NumElements = InNumElements;
	for (FNamedAttribute& Attribute : Attributes)
	{
		Attribute.Array->SetNumElements(InNumElements);
	}
}

// Reserving leaves NumElements and the values unchanged; it only makes room.
void FAttributesSetBase::Reserve(int32 InNumElements)
{
	for (FNamedAttribute& Attribute : Attributes)
	{
		Attribute.Array->Reserve(InNumElements);
	}
}

FMeshAttributeArrayBase* FAttributesSetBase::FindArray(const FName AttributeName) const
{
	for (const FNamedAttribute& Attribute : Attributes)
	{
		if (Attribute.Name == AttributeName)
		{
			return Attribute.Array.Get();
		}
	}
	return nullptr;
}

void FAttributesSetBase::AddArray(const FName AttributeName, TUniquePtr<FMeshAttributeArrayBase> Array)
{
	checkf(AttributeName != NAME_None, TEXT("A mesh attribute needs a name"));
	Attributes.Add(FNamedAttribute{AttributeName, MoveTemp(Array)});
}
