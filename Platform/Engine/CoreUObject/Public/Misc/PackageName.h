#pragma once

#include "CoreMinimal.h"

// Long package names ("/Game/Folder/Name"), object paths and the mount points
// that map package roots to content folders on disk.
//
// Mount points: "/Game/" is the project's Content/ folder and "/Engine/" the
// engine's, as FPaths reports them when asked; "/Temp/" is the project's
// Saved/ folder. Other roots ("/ZEVWefta/" for the plug-in's Content/) are
// registered by whoever mounts the content.
class COREUOBJECT_API FPackageName
{
public:
	// "/Game/Garments/Shirt" -> "/Game/Garments".
	static FString GetLongPackagePath(const FString& InLongPackageName);
	// The part after the last '/': "/Game/Garments/Shirt" -> "Shirt".
	static FString GetShortName(const FString& LongName);
	static FName GetShortFName(const FString& LongName);
	static FString GetLongPackageAssetName(const FString& InLongPackageName);
	// "/Game/A/B.C:D" -> "/Game/A/B".
	static FString ObjectPathToPackageName(const FString& InObjectPath);
	// "/Game/A/B.C:D" -> "D", "/Game/A/B.C" -> "C".
	static FString ObjectPathToObjectName(const FString& InObjectPath);

	static bool IsShortPackageName(const FString& PossiblyLongName);
	// Starts with a mounted root, has no empty element, no trailing '/', no
	// '.' and none of the characters invalid in package names.
	static bool IsValidLongPackageName(
		const FString& InLongPackageName, bool bIncludeReadOnlyRoots = false, FText* OutReason = nullptr);

	static bool TryConvertLongPackageNameToFilename(
		const FString& InLongPackageName, FString& OutFilename, const FString& InExtension = FString());
	// As above; a name under no mount point is fatal.
	static FString LongPackageNameToFilename(const FString& InLongPackageName, const FString& InExtension = FString());
	static bool TryConvertFilenameToLongPackageName(
		const FString& InFilename, FString& OutPackageName, FString* OutFailureReason = nullptr);

	// ".uasset": the extension of package files.
	static const FString& GetAssetPackageExtension();
	// Whether the package's file exists in its mount point's content folder.
	static bool DoesPackageExist(const FString& LongPackageName, FString* OutFilename = nullptr);

	// RootPath like "/ZEVWefta/", ContentPath the folder it maps to.
	static void RegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static void UnRegisterMountPoint(const FString& RootPath, const FString& ContentPath);
	static bool MountPointExists(const FString& RootPath);
};
