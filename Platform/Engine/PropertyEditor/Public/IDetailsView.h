// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "Widgets/SCompoundWidget.h"

class FNotifyHook;
class FProperty;
class UObject;

// What a details view asks about a property of the objects it shows.
struct FPropertyAndParent
{
	FPropertyAndParent(const FProperty& InProperty, const TArray<TWeakObjectPtr<UObject>>& InObjects)
		: Property(InProperty)
		, Objects(InObjects)
	{
	}

	const FProperty& Property;
	const TArray<TWeakObjectPtr<UObject>>& Objects;
};

DECLARE_DELEGATE_RetVal_OneParam(bool, FIsPropertyReadOnly, const FPropertyAndParent&);

// A panel that shows the editable reflected properties of a set of objects. Headless, it lists
// for each object a row with the object's name and a row "Name: value" per property that is
// editable in the editor (EditAnywhere, VisibleAnywhere, ...), in the class's order; a property
// is marked read-only when it is only visible or when the read-only predicate says so. Editing
// a property through the view tells the notify hook before and after the change.
class IDetailsView : public SCompoundWidget
{
public:
	// Shows these objects from now on (they are held weakly); the same list again changes nothing
	// unless bForceRefresh.
	virtual void SetObjects(
		const TArray<UObject*>& InObjects, bool bForceRefresh = false, bool bOverrideLock = false) = 0;
	virtual void SetObject(UObject* InObject, bool bForceRefresh = false) = 0;
	virtual const TArray<TWeakObjectPtr<UObject>>& GetSelectedObjects() const = 0;
	virtual void SetIsPropertyReadOnlyDelegate(FIsPropertyReadOnly InIsPropertyReadOnly) = 0;
	// Whether the view lets the user change that property of the shown objects.
	virtual bool IsPropertyEditable(const FProperty& Property) const = 0;
	// What a user typing a new value does: changes the property on every shown object, telling
	// the notify hook before and after. False (and nothing changed) for a property the view does
	// not show, one it shows read-only, or text that is no value of its type.
	virtual bool SetPropertyValueFromText(const FName PropertyName, const FString& Text) = 0;
	virtual FNotifyHook* GetNotifyHook() const = 0;
};
