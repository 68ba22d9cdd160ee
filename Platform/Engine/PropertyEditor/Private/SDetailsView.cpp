// Copyright ZEV. All Rights Reserved.

#include "SDetailsView.h"

#include "Misc/NotifyHook.h"
#include "PropertyText.h"
#include "UObject/Object.h"
#include "UObject/UnrealType.h"
#include "Widgets/SBoxPanel.h"
#include "Widgets/Text/STextBlock.h"

using namespace UE::PropertyEditor::Private;

void SDetailsView::Construct(const FArguments& InArgs, const FDetailsViewArgs& InDetailsViewArgs)
{
	(void)InArgs;
	Args = InDetailsViewArgs;
	// Rows is the one vertical box that every Refresh clears and fills again.
	ChildSlot[SAssignNew(Rows, SVerticalBox)];
}

void SDetailsView::SetObjects(const TArray<UObject*>& InObjects, bool bForceRefresh, bool bOverrideLock)
{
	(void)bOverrideLock;
	TArray<TWeakObjectPtr<UObject>> NewObjects;
	for (UObject* Object : InObjects)
	{
		// Objects are held weakly, so one destroyed while selected is skipped instead of left
		// dangling.
		NewObjects.Add(Object);
	}
	// The same objects in the same order, without a forced refresh, skip the rebuild.
	if (!bForceRefresh && NewObjects == SelectedObjects)
	{
		return;
	}
	SelectedObjects = MoveTemp(NewObjects);
	Refresh();
}

void SDetailsView::SetObject(UObject* InObject, bool bForceRefresh)
{
	TArray<UObject*> Objects;
	if (InObject)
	{
		Objects.Add(InObject);
	}
	SetObjects(Objects, bForceRefresh, false);
}

void SDetailsView::SetIsPropertyReadOnlyDelegate(FIsPropertyReadOnly InIsPropertyReadOnly)
{
	IsPropertyReadOnlyDelegate = MoveTemp(InIsPropertyReadOnly);
	// The view is rebuilt so the read-only marks follow the new delegate.
	Refresh();
}

bool SDetailsView::IsPropertyEditable(const FProperty& Property) const
{
	// Properties that are not editable, or are EditConst, are read-only whatever objects are
	// selected.
	if (!IsShownInDetails(Property) || Property.HasAnyPropertyFlags(CPF_EditConst))
	{
		return false;
	}
	// An object may refuse changes to a property for now (UObject::CanEditChange); the view shows
	// it greyed out then.
	for (const TWeakObjectPtr<UObject>& WeakObject : SelectedObjects)
	{
		const UObject* Object = WeakObject.Get();
		// If any one selected object refuses the change, the property is read-only for the whole
		// selection.
		if (Object && !Object->CanEditChange(&Property))
		{
			return false;
		}
	}
	// An unbound delegate leaves the property editable; a bound delegate returning true makes it
	// read-only.
	return !IsPropertyReadOnlyDelegate.IsBound() ||
		!IsPropertyReadOnlyDelegate.Execute(FPropertyAndParent(Property, SelectedObjects));
}

void SDetailsView::Refresh()
{
	Rows->ClearChildren();
	for (const TWeakObjectPtr<UObject>& WeakObject : SelectedObjects)
	{
		const UObject* Object = WeakObject.Get();
		if (!Object)
		{
			continue;
		}
		// Each live object gets a header row tagged "DetailsObject", followed by its shown
		// properties, each tagged with its property name.
		Rows->AddSlot()[SNew(STextBlock).Text(FText::FromString(Object->GetName())).Tag(TEXT("DetailsObject"))];
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			const FProperty& Property = **It;
			if (!IsShownInDetails(Property))
			{
				continue;
			}
			FString Row = Property.GetName() + TEXT(": ") + ValueToText(Property, Object);
			if (!IsPropertyEditable(Property))
			{
				Row += TEXT(" (read-only)");
			}
			Rows->AddSlot()[SNew(STextBlock).Text(FText::FromString(Row)).Tag(Property.GetFName())];
		}
	}
}

FProperty* SDetailsView::FindShownProperty(const FName PropertyName) const
{
	FProperty* Found = nullptr;
	for (const TWeakObjectPtr<UObject>& WeakObject : SelectedObjects)
	{
		const UObject* Object = WeakObject.Get();
		if (!Object)
		{
			continue;
		}
		FProperty* OfObject = nullptr;
		for (TFieldIterator<FProperty> It(Object->GetClass()); It; ++It)
		{
			if (It->GetFName() == PropertyName && IsShownInDetails(**It))
			{
				OfObject = *It;
				break;
			}
		}
		// The property must exist on every live object and be the same FProperty; e.g. two classes
		// that each declare their own "Speed" give null. No live objects also gives null.
		if (!OfObject || (Found && Found != OfObject))
		{
			return nullptr;
		}
		Found = OfObject;
	}
	return Found;
}

bool SDetailsView::SetPropertyValueFromText(const FName PropertyName, const FString& Text)
{
	FProperty* Property = FindShownProperty(PropertyName);
	if (!Property || !IsPropertyEditable(*Property))
	{
		return false;
	}
	// The text is checked once before any change, so a rejected text sends no notification and
	// leaves every object untouched.
	if (!IsValueText(*Property, Text))
	{
		return false;
	}
	if (Args.NotifyHook)
	{
		// One pre-change notification covers the whole selection and comes before any object is
		// written.
		Args.NotifyHook->NotifyPreChange(Property);
	}
	for (const TWeakObjectPtr<UObject>& WeakObject : SelectedObjects)
	{
		if (UObject* Object = WeakObject.Get())
		{
			// The result is ignored because IsValueText has already accepted this text for this
			// property.
			ValueFromText(*Property, Object, Text);
		}
	}
	if (Args.NotifyHook)
	{
		const FPropertyChangedEvent ChangedEvent(Property, EPropertyChangeType::ValueSet);
		Args.NotifyHook->NotifyPostChange(ChangedEvent, Property);
	}
	// The view is rebuilt so the rows show the new values.
	Refresh();
	return true;
}
