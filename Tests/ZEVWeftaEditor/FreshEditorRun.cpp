// Copyright ZEV. All Rights Reserved.

#include "FreshEditorRun.h"

#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/SavePackage.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ChildProcess.h"

namespace ZEVWeftaEditorTests
{
namespace
{
/** Where the fresh run finds the starting run's project content. */
const char* const ContentVariable = "ZEV_FRESH_RUN_CONTENT";
/** The fresh run's description lines carry this prefix; everything else it prints is its own. */
const std::string LinePrefix = "saved: ";
} // namespace

void SaveDirtyPackagesUnder(const FString& PackagePath)
{
	TArray<UPackage*> Dirty;
	for (TObjectIterator<UPackage> It; It; ++It)
	{
		// The added slash keeps a sibling such as "/Game/FurB" out when PackagePath is
		// "/Game/Fur". Only packages with unsaved changes are gathered, and none is saved until
		// the iteration over packages has finished.
		if (It->GetName().StartsWith(PackagePath + TEXT("/")) && It->IsDirty())
		{
			Dirty.Add(*It);
		}
	}
	for (UPackage* Package : Dirty)
	{
		FSavePackageArgs Args;
		// Objects flagged public and standalone are the ones written as the package's top-level
		// assets.
		Args.TopLevelFlags = RF_Public | RF_Standalone;
		const FString Filename =
			FPackageName::LongPackageNameToFilename(Package->GetName(), FPackageName::GetAssetPackageExtension());
		// A failed save fails the calling test and names the package, but the remaining packages
		// are still saved.
		EXPECT_TRUE(UPackage::SavePackage(Package, nullptr, *Filename, Args)) << TCHAR_TO_UTF8(*Package->GetName());
	}
}

// The content path reaches the child through the environment. It is set just before the child is
// created and cleared right after, so the child inherits it while this process keeps none.
// "/proc/self/exe" starts this same test program, and the disabled-tests flag lets the filter
// reach a DISABLED_ test.
std::vector<std::string> DescribeInFreshEditorRun(const std::string& ChildTest)
{
	::setenv(ContentVariable, TCHAR_TO_UTF8(*FPaths::ProjectContentDir()), 1);
	ZevTestSupport::FChildProcess Child("/proc/self/exe",
		{"--gtest_also_run_disabled_tests", "--gtest_filter=" + ChildTest}, ZevTestSupport::EChildErrors::ToTestErrors);
	::unsetenv(ContentVariable);
	EXPECT_TRUE(Child.IsStarted());
	std::vector<std::string> Lines;
	if (!Child.IsStarted())
	{
		return Lines;
	}
	while (const std::optional<std::string> Line = Child.ReadLine(std::chrono::seconds(120)))
	{
		// Only lines that start with the prefix count, and the prefix is stripped: "saved:
		// Groom_A" gives "Groom_A". Everything else the child prints is dropped.
		if (Line->rfind(LinePrefix, 0) == 0)
		{
			Lines.push_back(Line->substr(LinePrefix.size()));
		}
	}
	// An exit status other than zero fails the caller and shows the child's whole output.
	EXPECT_EQ(Child.WaitForExit(std::chrono::seconds(60)), 0) << Child.GetOutput();
	return Lines;
}

bool MountStartingRunContent()
{
	const char* Content = std::getenv(ContentVariable);
	if (Content == nullptr)
	{
		return false;
	}
	// The project's own "/Game/" mount comes off first, so names under "/Game/" resolve to the
	// starting run's folder instead.
	FPackageName::UnRegisterMountPoint(TEXT("/Game/"), FPaths::ProjectContentDir());
	FPackageName::RegisterMountPoint(TEXT("/Game/"), UTF8_TO_TCHAR(Content));
	return true;
}

void PrintFreshRunLines(const std::vector<std::string>& Lines)
{
	for (const std::string& Line : Lines)
	{
		std::printf("%s%s\n", LinePrefix.c_str(), Line.c_str());
	}
	// Flushing hands the lines over through the pipe right away rather than leaving them in this
	// process's buffer.
	std::fflush(stdout);
}
} // namespace ZEVWeftaEditorTests
