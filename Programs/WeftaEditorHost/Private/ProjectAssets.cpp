// Copyright ZEV. All Rights Reserved.

#include "ProjectAssets.h"

#include "EditorHostOutput.h"
#include "FileHelpers.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"

#include <filesystem>
#include <system_error>

namespace
{
/** The package's files on disk (its text and its bulk data beside it), in bytes. */
int64 SizeOnDisk(const FString& PackageName)
{
	// Both the check and the file path come from the engine. A package with no file on disk is
	// reported as 0 bytes rather than as an error.
	FString Filename;
	if (!FPackageName::DoesPackageExist(PackageName, &Filename))
	{
		return 0;
	}
	// The error_code overloads keep the filesystem calls from throwing. The one Error is passed to
	// each call in turn, and if it is set at the end the whole size is reported as 0.
	std::error_code Error;
	std::filesystem::path Path(TCHAR_TO_UTF8(*Filename));
	int64 Size = static_cast<int64>(std::filesystem::file_size(Path, Error));
	// The bulk data sits beside the package under the same name, for example Garment.uasset and
	// Garment.ubulk. Its size is added only when that file exists.
	Path.replace_extension(".ubulk");
	if (std::filesystem::exists(Path, Error))
	{
		Size += static_cast<int64>(std::filesystem::file_size(Path, Error));
	}
	return Error ? 0 : Size;
}

/** One line per public object directly in the package: its path, class and the package's size. */
void PrintAssets(UPackage* Package, const TCHAR* Verb)
{
	// The size is measured once per package. Each asset line of a package therefore repeats the
	// package's total, not a size of its own.
	const int64 Size = SizeOnDisk(Package->GetName());
	// Passing false as the last argument keeps nested objects out, so only objects whose outer is
	// the package itself are visited.
	ForEachObjectWithOuter(
		Package,
		[Package, Size, Verb](UObject* Object) {
		// Public objects are the package's assets. Private helper objects in the same package
		// print nothing.
		if (Object->HasAnyFlags(RF_Public))
		{
			HostPrint(FString::Printf(TEXT("  %s %s (%s, %lld bytes)"), Verb, *Package->GetName(),
				*Object->GetClass()->GetName(), static_cast<long long>(Size)));
		}
		},
		false);
}
} // namespace

bool SaveDirtyPackages()
{
	TArray<UPackage*> Dirty;
	FEditorFileUtils::GetDirtyContentPackages(Dirty);
	// Passing true saves only packages that are still dirty. The result is false when any save in
	// the batch was refused.
	const bool bSaved = UEditorLoadingAndSavingUtils::SavePackages(Dirty, true);
	int32 Written = 0;
	// A package counts as written when the save cleared its dirty flag. For example, 3 dirty
	// packages of which 2 saved prints "Saved 2 of 3 changed packages".
	for (UPackage* Package : Dirty)
	{
		Written += Package->IsDirty() ? 0 : 1;
	}
	HostPrint(FString::Printf(TEXT("Saved %d of %d changed packages"), Written, Dirty.Num()));
	for (UPackage* Package : Dirty)
	{
		if (!Package->IsDirty())
		{
			PrintAssets(Package, TEXT("saved"));
		}
	}
	return bSaved;
}

bool ListProjectAssets(const FString& ProjectDir)
{
	// The folder scanned is always "Content" under the given project directory.
	const std::filesystem::path Content = std::filesystem::path(TCHAR_TO_UTF8(*ProjectDir)) / "Content";
	const std::string Extension = TCHAR_TO_UTF8(*FPackageName::GetAssetPackageExtension());
	TArray<FString> PackageNames;
	std::error_code Error;
	// The loop stops at the first error. A missing Content folder therefore gives an empty list
	// and "0 packages" rather than a failure.
	for (std::filesystem::recursive_directory_iterator It(Content, Error), End; !Error && It != End;
		 It.increment(Error))
	{
		FString PackageName;
		// Both extensions carry the leading dot, so only asset package files match. A file the
		// engine cannot map to a long package name is skipped without a message.
		if (It->is_regular_file() && It->path().extension() == Extension &&
			FPackageName::TryConvertFilenameToLongPackageName(UTF8_TO_TCHAR(It->path().string().c_str()), PackageName))
		{
			PackageNames.Add(PackageName);
		}
	}
	// Sorting by package name makes the output order independent of the order in which the
	// directory is walked.
	PackageNames.Sort();

	bool bAllLoaded = true;
	HostPrint(FString::Printf(TEXT("Assets of the project: %d packages"), PackageNames.Num()));
	for (const FString& PackageName : PackageNames)
	{
		// A package that fails to load is reported and the rest are still tried. One failure makes
		// the result false.
		UPackage* Package = LoadPackage(nullptr, *PackageName, LOAD_None);
		if (Package == nullptr)
		{
			HostPrint(FString::Printf(TEXT("  not loaded %s"), *PackageName));
			bAllLoaded = false;
			continue;
		}
		PrintAssets(Package, TEXT("asset"));
	}
	return bAllLoaded;
}
