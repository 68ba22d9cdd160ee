// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/Casts.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Selection.generated.h"

// A set of selected objects of the editor, in the order they were selected. Selecting tells the
// select-object event; the selection-changed event is told when the editor notes a change
// (UEditorEngine::NoteSelectionChange), as the engine does it.
UCLASS()
class UNREALED_API USelection : public UObject
{
	GENERATED_BODY()

public:
	DECLARE_MULTICAST_DELEGATE_OneParam(FSelectionChangedEvent, UObject*);

	// Told with the selection whose change the editor noted.
	static FSelectionChangedEvent SelectionChangedEvent;
	// Told with each object selected or deselected.
	static FSelectionChangedEvent SelectObjectEvent;

	void Select(UObject* InObject);
	void Select(UObject* InObject, bool bSelect);
	void Deselect(UObject* InObject);
	// Deselects every object (of the class, when one is given).
	void DeselectAll(UClass* InClass = nullptr);
	bool IsSelected(const UObject* InObject) const;
	// Objects that no longer exist are not counted.
	int32 Num() const;
	UObject* GetSelectedObject(int32 InIndex) const;

	template <typename T>
	int32 GetSelectedObjects(TArray<T*>& OutSelectedObjects) const
	{
		OutSelectedObjects.Reset();
		for (const TWeakObjectPtr<UObject>& Selected : SelectedObjects)
		{
			if (T* Typed = Cast<T>(Selected.Get()))
			{
				OutSelectedObjects.Add(Typed);
			}
		}
		return OutSelectedObjects.Num();
	}

private:
	TArray<TWeakObjectPtr<UObject>> SelectedObjects;
};
