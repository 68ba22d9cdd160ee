#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SavePackage.h"

class UMetaData;

enum EPackageFlags : uint32
{
	PKG_None = 0x00000000,
	PKG_NewlyCreated = 0x00000001,
	PKG_ClientOptional = 0x00000002,
	PKG_ServerSideOnly = 0x00000004,
	PKG_CompiledIn = 0x00000010,
	PKG_ForDiffing = 0x00000020,
	PKG_EditorOnly = 0x00000040,
	PKG_Developer = 0x00000080,
	PKG_UncookedOnly = 0x00000100,
	PKG_Cooked = 0x00000200,
	PKG_ContainsNoAsset = 0x00000400,
};
ENUM_CLASS_FLAGS(EPackageFlags)

// The outermost object of everything: a package named by its long package
// name ("/Game/Folder/Name"). Packages are saved to and loaded from files in
// the stand-in's own format (see PackageFormat.md beside this module).
class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_CLASS(UPackage, UObject, COREUOBJECT_API)

public:
	UPackage() = default;

	// Writes the package's objects that are not transient to Filename (a
	// ".uasset" file, with a ".ubulk" file beside it when objects have bulk
	// blobs). Asset, when given, must be in the package. Refuses (logging why,
	// returning false, writing nothing) when the package is transient or an
	// object references one that will not be on disk (see PackageFormat.md).
	// The package is clean afterwards.
	static bool SavePackage(
		UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs);

	// The transient package is never dirty.
	void SetDirtyFlag(bool bInIsDirty);
	bool IsDirty() const { return bDirty; }

	EPackageFlags GetPackageFlags() const { return PackageFlags; }
	void SetPackageFlags(EPackageFlags NewFlags) { PackageFlags |= NewFlags; }
	void ClearPackageFlags(EPackageFlags FlagsToClear) { PackageFlags &= ~FlagsToClear; }
	bool HasAnyPackageFlags(EPackageFlags FlagsToCheck) const { return (PackageFlags & FlagsToCheck) != 0; }
	bool HasAllPackageFlags(EPackageFlags FlagsToCheck) const { return (PackageFlags & FlagsToCheck) == FlagsToCheck; }

	// The package's metadata, made on first use.
	UMetaData* GetMetaData();
	// The package's metadata, or null when none has been made.
	UMetaData* FindMetaData() const;

private:
	bool bDirty = false;
	EPackageFlags PackageFlags = PKG_None;
};
