/*
 * Tests for the package name helpers. They split long package names and object paths into parts,
 * check whether a name is a valid long package name, and map between package names and file names
 * through mount points. The validity and mapping tests register a mount point at the start and
 * unregister it at the end. The checks that follow unregistering show the root no longer counts.
 */
#include "CoreMinimal.h"
#include "Misc/PackageName.h"

#include <gtest/gtest.h>

TEST(PackageName, PathsAndNames)
{
	// Function points at one of several static helpers with the same signature, so one table
	// covers them all.
	struct FCase
	{
		FString (*Function)(const FString&);
		const TCHAR* Input;
		const TCHAR* Expected;
	};
	// Object paths have the form Package.Object:Subobject. ObjectPathToPackageName drops
	// everything from the first '.', and ObjectPathToObjectName keeps what follows the last
	// separator, e.g. '/Game/A/B.C:D' gives 'D'. A name with no '/' is its own short name.
	const FCase Cases[] = {
		{&FPackageName::GetLongPackagePath, TEXT("/Game/Garments/Shirt"), TEXT("/Game/Garments")},
		{&FPackageName::GetLongPackagePath, TEXT("/Game/Shirt"), TEXT("/Game")},
		{&FPackageName::GetShortName, TEXT("/Game/Garments/Shirt"), TEXT("Shirt")},
		{&FPackageName::GetShortName, TEXT("Shirt"), TEXT("Shirt")},
		{&FPackageName::GetLongPackageAssetName, TEXT("/ZEVWefta/Material/UE/M_ZEV_Hair"), TEXT("M_ZEV_Hair")},
		{&FPackageName::ObjectPathToPackageName, TEXT("/Game/A/B.B"), TEXT("/Game/A/B")},
		{&FPackageName::ObjectPathToPackageName, TEXT("/Game/A/B.C:D"), TEXT("/Game/A/B")},
		{&FPackageName::ObjectPathToPackageName, TEXT("/Game/A/B"), TEXT("/Game/A/B")},
		{&FPackageName::ObjectPathToObjectName, TEXT("/Game/A/B.C:D"), TEXT("D")},
		{&FPackageName::ObjectPathToObjectName, TEXT("/Game/A/B.C"), TEXT("C")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Case.Function(FString(Case.Input)), FString(Case.Expected)) << TCHAR_TO_UTF8(Case.Input);
	}
}

TEST(PackageName, ValidLongPackageNames)
{
	// Registering makes names under this root valid. /Game, /Temp and /Engine are expected valid
	// without registering, while /Script passes only with bIncludeReadOnlyRoots.
	FPackageName::RegisterMountPoint(TEXT("/ZEVWefta/"), TEXT("/tmp/ZEVWefta/Content/"));
	struct FCase
	{
		const TCHAR* Name;
		bool bIncludeReadOnlyRoots;
		bool bValid;
	};
	const FCase Cases[] = {
		{TEXT("/Game/Garments/Shirt"), false, true},
		{TEXT("/ZEVWefta/Material/UE/M_ZEV_Hair"), false, true},
		{TEXT("/Temp/Untitled_1"), false, true},
		{TEXT("/Engine/Transient"), false, true},
		{TEXT("Game/Shirt"), false, false},
		{TEXT("/Game/Shirt/"), false, false},
		{TEXT("/Game//Shirt"), false, false},
		{TEXT("/Game/Shirt.Shirt"), false, false},
		{TEXT("/Game/My Shirt"), false, false},
		{TEXT("/Unmounted/Shirt"), false, false},
		{TEXT("/Script/Engine"), false, false},
		{TEXT("/Script/Engine"), true, true},
		{TEXT(""), false, false},
	};
	for (const FCase& Case : Cases)
	{
		FText Reason;
		EXPECT_EQ(
			FPackageName::IsValidLongPackageName(FString(Case.Name), Case.bIncludeReadOnlyRoots, &Reason), Case.bValid)
			<< TCHAR_TO_UTF8(Case.Name);
		// Reason is filled exactly when the name is rejected.
		EXPECT_EQ(Reason.IsEmpty(), Case.bValid) << TCHAR_TO_UTF8(Case.Name);
	}
	// After unregistering, names under that root are rejected again.
	FPackageName::UnRegisterMountPoint(TEXT("/ZEVWefta/"), TEXT("/tmp/ZEVWefta/Content/"));
	EXPECT_FALSE(FPackageName::IsValidLongPackageName(TEXT("/ZEVWefta/Material")));
}

TEST(PackageName, MountPointsMapPackagesToFiles)
{
	FPackageName::RegisterMountPoint(TEXT("/ZEVWefta/"), TEXT("/plugins/ZEVWefta/Content"));
	EXPECT_TRUE(FPackageName::MountPointExists(TEXT("/ZEVWefta/")));
	// The file name is the mount's content directory, then the rest of the package name, then the
	// extension.
	EXPECT_EQ(FPackageName::LongPackageNameToFilename(TEXT("/ZEVWefta/Material/UE/M_ZEV_Hair"), TEXT(".uasset")),
		TEXT("/plugins/ZEVWefta/Content/Material/UE/M_ZEV_Hair.uasset"));
	FString PackageName;
	EXPECT_TRUE(FPackageName::TryConvertFilenameToLongPackageName(
		TEXT("/plugins/ZEVWefta/Content/Material/M.uasset"), PackageName));
	EXPECT_EQ(PackageName, TEXT("/ZEVWefta/Material/M"));
	FString Reason;
	// A file outside every mount cannot be converted and a reason is given. For an unmounted
	// package name, the Try form returns false while the plain form is fatal.
	EXPECT_FALSE(FPackageName::TryConvertFilenameToLongPackageName(TEXT("/elsewhere/M.uasset"), PackageName, &Reason));
	EXPECT_FALSE(Reason.IsEmpty());
	FString Filename;
	EXPECT_FALSE(FPackageName::TryConvertLongPackageNameToFilename(TEXT("/Unmounted/M"), Filename));
	EXPECT_DEATH(FPackageName::LongPackageNameToFilename(TEXT("/Unmounted/M")), "is not under a mounted root");
	// Unregistering with an empty content path is still expected to remove the mount point.
	FPackageName::UnRegisterMountPoint(TEXT("/ZEVWefta/"), FString());
	EXPECT_FALSE(FPackageName::MountPointExists(TEXT("/ZEVWefta/")));
}
