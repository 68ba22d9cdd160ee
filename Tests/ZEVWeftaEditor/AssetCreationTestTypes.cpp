// Copyright ZEV. All Rights Reserved.

#include "AssetCreationTestTypes.h"

#include "UObject/UnrealType.h"

namespace ZEVWeftaEditorTests
{
namespace
{
// Builds the event text from the object's name, adding the property's name only when one is given.
// For example, a null property on T_Shirt_3 gives "PreEditChange T_Shirt_3".
void RecordPreEditChange(const UObject& Object, const FProperty* PropertyAboutToChange)
{
	FString Event = FString(TEXT("PreEditChange ")) + Object.GetName();
	if (PropertyAboutToChange != nullptr)
	{
		Event += TEXT(" ") + PropertyAboutToChange->GetName();
	}
	GetAssetEvents().Add(Event);
}
} // namespace

// A function-local static: one list shared by the whole process, which the tests reset themselves.
TArray<FString>& GetAssetEvents()
{
	static TArray<FString> Events;
	return Events;
}
} // namespace ZEVWeftaEditorTests

// Recorded after Super, so the name is set. This runs on every construction, including an in-place
// replacement, which therefore logs a second "Created".
void UZEVTestRecordingTexture::PostInitProperties()
{
	Super::PostInitProperties();
	ZEVWeftaEditorTests::GetAssetEvents().Add(FString(TEXT("Created ")) + GetName());
}

void UZEVTestRecordingTexture::PreEditChange(FProperty* PropertyAboutToChange)
{
	Super::PreEditChange(PropertyAboutToChange);
	ZEVWeftaEditorTests::RecordPreEditChange(*this, PropertyAboutToChange);
}

void UZEVTestRecordingSkeleton::PostInitProperties()
{
	Super::PostInitProperties();
	ZEVWeftaEditorTests::GetAssetEvents().Add(FString(TEXT("Created ")) + GetName());
}

void UZEVTestRecordingSkeleton::PreEditChange(FProperty* PropertyAboutToChange)
{
	Super::PreEditChange(PropertyAboutToChange);
	ZEVWeftaEditorTests::RecordPreEditChange(*this, PropertyAboutToChange);
}
