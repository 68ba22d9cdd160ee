// Copyright ZEV. All Rights Reserved.

#include "Utils/ZEVWeftaEditorUtils.h"

#include "Animation/Skeleton.h"
#include "UObject/GarbageCollection.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"

namespace UE::ZEVWeftaEditor::AssetCreation
{
namespace Private
{
FString MakeAssetPackageName(const FString& PackagePath, const FString& Name)
{
	// The path and name are joined with one slash, then the whole package name is sanitized.
	return UPackageTools::SanitizePackageName(PackagePath + TEXT("/") + Name);
}

bool MakeRoomForAsset(
	UPackage*& Package, UClass* Class, const FString& ObjectName, TFunctionRef<UPackage*()> GetPackage)
{
	if (UObject* Same = StaticFindObject(Class, Package, *ObjectName, false))
	{
		// An object of the wanted class stays, to be replaced in place, and Package is left as it
		// is.
		Same->PreEditChange(nullptr);
		return true;
	}
	if (UObject* Other = StaticFindObject(UObject::StaticClass(), Package, *ObjectName, false))
	{
		// An object of another class under the name must be deleted first. When it cannot be,
		// false tells the caller the name is not free.
		if (!ObjectTools::DeleteSingleObject(Other, true))
		{
			return false;
		}
		// Garbage collection purges the deleted object so the name can be reused. Package is then
		// fetched anew rather than kept from before the collection.
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS, true);
		Package = GetPackage();
	}
	return true;
}
} // namespace Private

USkeleton* DuplicateOrReplaceAsset(USkeleton* Source, const FString& PackagePath, const FString& Name)
{
	return Private::PlaceAssetInPackagePath<USkeleton>(PackagePath, Name,
		[Source](UPackage* Package, FName ObjectName) {
		return DuplicateObject<USkeleton>(Source, Package, ObjectName);
	});
}

FString StripToIdentifierChars(const FString& Name)
{
	FString Result;
	for (const TCHAR Character : Name)
	{
		// Only ASCII letters, digits and underscores stay: "Shirt-01 A" becomes "Shirt01A", and a
		// name with none of them becomes empty.
		const bool bIsDigit = Character >= TEXT('0') && Character <= TEXT('9');
		const bool bIsLetter =
			(Character >= TEXT('A') && Character <= TEXT('Z')) || (Character >= TEXT('a') && Character <= TEXT('z'));
		if (bIsDigit || bIsLetter || Character == TEXT('_'))
		{
			Result.AppendChar(Character);
		}
	}
	return Result;
}
} // namespace UE::ZEVWeftaEditor::AssetCreation
