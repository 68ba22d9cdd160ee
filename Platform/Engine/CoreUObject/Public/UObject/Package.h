#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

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
// name ("/Game/Folder/Name"). Saving writes dirty packages; a later save step
// finds them with TObjectIterator<UPackage> and IsDirty().
class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_CLASS(UPackage, UObject, COREUOBJECT_API)

public:
	UPackage() = default;

	// The transient package is never dirty.
	void SetDirtyFlag(bool bInIsDirty);
	bool IsDirty() const { return bDirty; }

	EPackageFlags GetPackageFlags() const { return PackageFlags; }
	void SetPackageFlags(EPackageFlags NewFlags) { PackageFlags |= NewFlags; }
	void ClearPackageFlags(EPackageFlags FlagsToClear) { PackageFlags &= ~FlagsToClear; }
	bool HasAnyPackageFlags(EPackageFlags FlagsToCheck) const { return (PackageFlags & FlagsToCheck) != 0; }
	bool HasAllPackageFlags(EPackageFlags FlagsToCheck) const { return (PackageFlags & FlagsToCheck) == FlagsToCheck; }

private:
	bool bDirty = false;
	EPackageFlags PackageFlags = PKG_None;
};
