// Copyright ZEV. All Rights Reserved.

#pragma once

// Saved assets checked by a fresh editor run: the test that saves writes the dirty packages into its
// project's content folder, then starts a disabled test of the same program as a second process on
// that content; the second run loads the assets from disk and prints what it finds, line by line,
// for the first to compare with what it saved.

#include "CoreMinimal.h"
#include "Misc/PackageName.h"
#include "UObject/UObjectGlobals.h"

#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
/** Writes every dirty package under PackagePath into the project's content folder. */
void SaveDirtyPackagesUnder(const FString& PackagePath);

/** The asset named after its package, loaded from disk; null when the package has no file. */
template <typename T>
T* LoadSavedAsset(const FString& PackageName)
{
	if (!FPackageName::DoesPackageExist(PackageName))
	{
		return nullptr;
	}
	return LoadObject<T>(nullptr, *(PackageName + TEXT(".") + FPackageName::GetShortName(PackageName)));
}

/**
 * Runs the disabled test ChildTest ("Suite.DISABLED_Name") of this program as a fresh editor run on
 * this run's project content, and returns the lines it printed through PrintFreshRunLines. A child
 * that fails or ends with another status fails the calling test.
 */
std::vector<std::string> DescribeInFreshEditorRun(const std::string& ChildTest);

/**
 * In the fresh run: mounts "/Game/" on the content folder of the run that started it. False (and
 * nothing changed) when the test was not started by DescribeInFreshEditorRun.
 */
bool MountStartingRunContent();

/** In the fresh run: hands Lines to the run that started it. */
void PrintFreshRunLines(const std::vector<std::string>& Lines);
} // namespace ZEVWeftaEditorTests
