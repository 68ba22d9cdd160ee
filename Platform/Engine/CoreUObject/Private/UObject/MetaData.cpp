/*
 * Stores per-object string metadata in one object inside each package, keyed by weak object
 * pointer. Finds that object under a fixed name in the package, or creates it there when asked.
 */
#include "UObject/MetaData.h"

#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace
{
const FName MetaDataObjectName(TEXT("PackageMetaData"));
}

const FString& UMetaData::GetValue(const UObject* Object, FName Key) const
{
	static const FString None;
	const TMap<FName, FString>* Values = ObjectMetaDataMap.Find(FWeakObjectPtr(Object));
	const FString* Value = Values ? Values->Find(Key) : nullptr;
	// A missing object or key returns a static empty string by reference.
	return Value ? *Value : None;
}

bool UMetaData::HasValue(const UObject* Object, FName Key) const
{
	const TMap<FName, FString>* Values = ObjectMetaDataMap.Find(FWeakObjectPtr(Object));
	return Values && Values->Contains(Key);
}

void UMetaData::SetValue(const UObject* Object, FName Key, const TCHAR* Value)
{
	check(Object);
	// FindOrAdd makes the object's map on first use, and Add replaces an existing key.
	ObjectMetaDataMap.FindOrAdd(FWeakObjectPtr(Object)).Add(Key, FString(Value));
}

void UMetaData::RemoveValue(const UObject* Object, FName Key)
{
	if (TMap<FName, FString>* Values = ObjectMetaDataMap.Find(FWeakObjectPtr(Object)))
	{
		Values->Remove(Key);
	}
}

TMap<FName, FString>* UMetaData::GetMapForObject(const UObject* Object)
{
	if (Object == nullptr)
	{
		return nullptr;
	}
	// The metadata object is looked up in the object's outermost package; none is created here.
	UMetaData* MetaData = Object->GetOutermost()->FindMetaData();
	return MetaData ? MetaData->ObjectMetaDataMap.Find(FWeakObjectPtr(Object)) : nullptr;
}

UMetaData* UPackage::FindMetaData() const
{
	return FindObjectFast<UMetaData>(const_cast<UPackage*>(this), MetaDataObjectName);
}

UMetaData* UPackage::GetMetaData()
{
	if (UMetaData* MetaData = FindMetaData())
	{
		return MetaData;
	}
	// Standalone: the metadata lives as long as its package, which nothing else references it from.
	return NewObject<UMetaData>(this, MetaDataObjectName, RF_Standalone | (GetFlags() & RF_Transient));
}
