// Copyright ZEV. All Rights Reserved.

#include "ZEVSubstanceFactory.h"

#include "ObjectTools.h"
#include "PackageTools.h"
#include "SubstanceInstanceFactory.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

namespace UE::ZEVWeftaMisc
{
USubstanceInstanceFactory* CreateOrReplaceSubstanceFactory(const FString& PackagePath, const FString& Name)
{
	// Both parts are sanitised. The package is PackagePath/Name, so the factory, the graph
	// instance and the material each get a package of their own.
	const FString PackageName = UPackageTools::SanitizePackageName(PackagePath + TEXT("/") + Name);
	const FString ObjectName = ObjectTools::SanitizeObjectName(Name);
	UPackage* Package = CreatePackage(*PackageName);

	// The same class under the same name is not deleted. It is told an edit is coming, and the
	// NewObject call at the end then takes that name.
	if (UObject* Same = StaticFindObject(USubstanceInstanceFactory::StaticClass(), Package, *ObjectName))
	{
		Same->PreEditChange(nullptr);
	}
	else if (UObject* Other = StaticFindObject(UObject::StaticClass(), Package, *ObjectName))
	{
		// The reference check makes this fail while anything still points at the object. The
		// function then returns null and leaves everything as it was.
		if (!ObjectTools::DeleteSingleObject(Other, true))
		{
			UE_LOG(LogTemp, Error, TEXT("%s.%s is still in use: no Substance instance factory is made there."),
				*PackageName, *ObjectName);
			return nullptr;
		}
		// Collecting garbage frees the deleted object's name before NewObject runs. The package is
		// asked for again because the one held before the collection may no longer be the live
		// one.
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		Package = CreatePackage(*PackageName);
	}
	// Public and standalone make the factory an asset that outlives garbage collection without
	// anything referring to it.
	return NewObject<USubstanceInstanceFactory>(Package, FName(*ObjectName), RF_Public | RF_Standalone);
}
} // namespace UE::ZEVWeftaMisc
