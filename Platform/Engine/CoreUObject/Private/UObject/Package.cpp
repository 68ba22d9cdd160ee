/*
 * Finds, creates and loads packages, which are top-level objects located by name with no outer.
 * CreatePackage and LoadPackage both return an existing package of that name before making or
 * loading one. LoadPackage uses the installed loader when it tests true and reads the package file
 * otherwise. The transient package is created and rooted on first request, and it never becomes
 * dirty.
 */
#include "UObject/Package.h"

#include "UObject/ObjectInternals.h"
#include "Serialization/PackageLoad.h"
#include "UObject/PackageLoader.h"

void UPackage::SetDirtyFlag(bool bInIsDirty)
{
	if (this == GetTransientPackage())
	{
		// The transient package is never saved, so it stays clean.
		return;
	}
	bDirty = bInIsDirty;
}

UPackage* GetTransientPackage()
{
	static UPackage* TransientPackage = nullptr;
	if (TransientPackage == nullptr)
	{
		TransientPackage =
			NewObject<UPackage>(nullptr, UPackage::StaticClass(), FName(TEXT("/Engine/Transient")), RF_Transient);
		TransientPackage->AddToRoot();
	}
	return TransientPackage;
}

UObject* GetTransientPackageAsObject()
{
	return GetTransientPackage();
}

UPackage* FindPackage(UObject* InOuter, const TCHAR* PackageName)
{
	checkf(InOuter == nullptr, TEXT("Packages inside other objects are not supported"));
	if (PackageName == nullptr || *PackageName == 0)
	{
		return nullptr;
	}
	return static_cast<UPackage*>(StaticFindObjectFast(UPackage::StaticClass(), nullptr, FName(PackageName)));
}

UPackage* CreatePackage(const TCHAR* PackageName)
{
	FName Name;
	if (PackageName == nullptr || *PackageName == 0)
	{
		// The UPackage class counter makes names such as "/Temp/Untitled_0", then
		// "/Temp/Untitled_1".
		Name = MakeUniqueObjectName(nullptr, UPackage::StaticClass(), FName(TEXT("/Temp/Untitled")));
	}
	else
	{
		checkf(PackageName[0] == TEXT('/'), TEXT("CreatePackage needs a long package name starting with '/', not '%s'"),
			PackageName);
		Name = FName(PackageName);
	}
	if (UPackage* Existing = FindPackage(nullptr, *Name.ToString()))
	{
		// An existing package is returned as it is, without PKG_NewlyCreated.
		return Existing;
	}
	UPackage* Package = NewObject<UPackage>(nullptr, UPackage::StaticClass(), Name, RF_Public);
	Package->SetPackageFlags(PKG_NewlyCreated);
	return Package;
}

namespace
{
UE::CoreUObject::FPackageLoader& InstalledLoader()
{
	// Starts as a default-constructed loader; while it tests false, LoadPackage reads package
	// files directly.
	static UE::CoreUObject::FPackageLoader* Loader = new UE::CoreUObject::FPackageLoader();
	return *Loader;
}
}

namespace UE::CoreUObject
{
void SetPackageLoader(FPackageLoader Loader)
{
	InstalledLoader() = MoveTemp(Loader);
}
}

UPackage* LoadPackage(UPackage* InOuter, const TCHAR* InLongPackageName, uint32 LoadFlags)
{
	checkf(InOuter == nullptr, TEXT("LoadPackage into an outer is not supported"));
	if (UPackage* Existing = FindPackage(nullptr, InLongPackageName))
	{
		return Existing;
	}
	// The quiet flags only suppress the warning below; a missing package still returns null.
	const bool bQuiet = (LoadFlags & (LOAD_NoWarn | LOAD_Quiet)) != 0;
	UPackage* Package = InstalledLoader() ? InstalledLoader()(FString(InLongPackageName), LoadFlags)
										  : UE::CoreUObject::PackageFile::LoadPackageFile(InLongPackageName, LoadFlags);
	if (Package == nullptr && !bQuiet)
	{
		UE_LOG(LogUObjectGlobals, Warning,
			TEXT("LoadPackage: SkipPackage: %s - The package to load does not exist on disk or in the loader"),
			InLongPackageName);
	}
	return Package;
}
