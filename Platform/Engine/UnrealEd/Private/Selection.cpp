// Copyright ZEV. All Rights Reserved.

#include "Selection.h"

// Both events are static, shared by every selection set.
USelection::FSelectionChangedEvent USelection::SelectionChangedEvent;
USelection::FSelectionChangedEvent USelection::SelectObjectEvent;

// The object is stored once, but the event is broadcast on every call, even when it was already
// selected. Null fails the check.
void USelection::Select(UObject* InObject)
{
	checkf(InObject, TEXT("USelection::Select without an object"));
	if (!IsSelected(InObject))
	{
		SelectedObjects.Add(InObject);
	}
	SelectObjectEvent.Broadcast(InObject);
}

void USelection::Select(UObject* InObject, bool bSelect)
{
	if (bSelect)
	{
		Select(InObject);
	}
	else
	{
		Deselect(InObject);
	}
}

// Removes every entry pointing at the object and broadcasts even when it was not selected.
void USelection::Deselect(UObject* InObject)
{
	checkf(InObject, TEXT("USelection::Deselect without an object"));
	SelectedObjects.RemoveAll([InObject](const TWeakObjectPtr<UObject>& Selected) {
		return Selected.Get() == InObject;
	});
	SelectObjectEvent.Broadcast(InObject);
}

// Removes entries whose object is gone, plus every entry when InClass is null, otherwise those of
// that class or a subclass. No event is broadcast.
void USelection::DeselectAll(UClass* InClass)
{
	SelectedObjects.RemoveAll([InClass](const TWeakObjectPtr<UObject>& Selected) {
		return !Selected.IsValid() || !InClass || Selected->IsA(InClass);
	});
}

bool USelection::IsSelected(const UObject* InObject) const
{
	for (const TWeakObjectPtr<UObject>& Selected : SelectedObjects)
	{
		if (InObject && Selected.Get() == InObject)
		{
			return true;
		}
	}
	return false;
}

// Counts only live objects; entries whose object was destroyed stay in the list uncounted, so Num
// can be smaller than the range GetSelectedObject indexes.
int32 USelection::Num() const
{
	int32 Count = 0;
	for (const TWeakObjectPtr<UObject>& Selected : SelectedObjects)
	{
		Count += Selected.IsValid() ? 1 : 0;
	}
	return Count;
}

// Indexes the raw list, so a valid index still yields null for a destroyed object.
UObject* USelection::GetSelectedObject(int32 InIndex) const
{
	return SelectedObjects.IsValidIndex(InIndex) ? SelectedObjects[InIndex].Get() : nullptr;
}
