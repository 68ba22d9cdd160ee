/*
 * Checks how FPlatformProcess finds shared libraries: a bare file name resolves only through
 * directories pushed with PushDllDirectory, and when two are pushed the loader must get past the
 * older folder's broken file. Each test copies the probe library at ZEV_DLL_PROBE_PATH under a new
 * name into a temporary folder, so only the pushed folder can supply it. Pushes and pops must pair
 * in reverse order; a mismatched pop aborts the process.
 */
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"
#include "TestDirectory.h"

#include <gtest/gtest.h>

namespace
{
// Matches the probe's exported function, which takes nothing and returns int.
typedef int (*FProbeFunction)();

TEST(DllLoadingTest, PushedDirectoriesAreSearchedForRelativeNames)
{
	FTestDirectory Directory;
	// A name that no normal library search can find.
	const FString LibraryName(TEXT("libZevPushedDirectoryProbe.so"));
	// The copy gives the library a name that only the pushed folder can resolve.
	ASSERT_EQ(IFileManager::Get().Copy(*FPaths::Combine(Directory.GetPath(), LibraryName), TEXT(ZEV_DLL_PROBE_PATH)),
		(uint32)COPY_OK);

	// Before the push the bare name is not found.
	EXPECT_EQ(FPlatformProcess::GetDllHandle(*LibraryName), nullptr);

	FPlatformProcess::PushDllDirectory(*Directory.GetPath());
	ASSERT_EQ(FPlatformProcess::GetDllDirectories().Num(), 1);
	EXPECT_EQ(FPlatformProcess::GetDllDirectories()[0], Directory.GetPath());
	void* Handle = FPlatformProcess::GetDllHandle(*LibraryName);
	// The pop comes before the asserts so the directory stack is empty even if a check below stops
	// the test early.
	FPlatformProcess::PopDllDirectory(*Directory.GetPath());
	EXPECT_EQ(FPlatformProcess::GetDllDirectories().Num(), 0);

	ASSERT_NE(Handle, nullptr);
	FProbeFunction Probe =
		reinterpret_cast<FProbeFunction>(FPlatformProcess::GetDllExport(Handle, TEXT("ZevDllProbeAnswer")));
	ASSERT_NE(Probe, nullptr);
	EXPECT_EQ(Probe(), 42);
	// An export that does not exist gives null rather than failing.
	EXPECT_EQ(FPlatformProcess::GetDllExport(Handle, TEXT("NoSuchSymbol")), nullptr);
	FPlatformProcess::FreeDllHandle(Handle);
}

TEST(DllLoadingTest, DirectoriesStackAndTheLatestIsSearchedFirst)
{
	FTestDirectory Older;
	FTestDirectory Newer;
	const FString LibraryName(TEXT("libZevStackedDirectoryProbe.so"));
	// Only the newer folder holds a loadable library; the older one a broken file.
	Older.WriteFile(LibraryName, TEXT("not a library"));
	ASSERT_EQ(IFileManager::Get().Copy(*FPaths::Combine(Newer.GetPath(), LibraryName), TEXT(ZEV_DLL_PROBE_PATH)),
		(uint32)COPY_OK);

	FPlatformProcess::PushDllDirectory(*Older.GetPath());
	FPlatformProcess::PushDllDirectory(*Newer.GetPath());
	const TArray<FString> Directories = FPlatformProcess::GetDllDirectories();
	void* Handle = FPlatformProcess::GetDllHandle(*LibraryName);
	FPlatformProcess::PopDllDirectory(*Newer.GetPath());
	FPlatformProcess::PopDllDirectory(*Older.GetPath());

	ASSERT_EQ(Directories.Num(), 2);
	// The list keeps push order, oldest first.
	EXPECT_EQ(Directories[0], Older.GetPath());
	EXPECT_EQ(Directories[1], Newer.GetPath());
	ASSERT_NE(Handle, nullptr);
	FPlatformProcess::FreeDllHandle(Handle);
}

TEST(DllLoadingTest, AbsolutePathsLoadDirectlyAndMissingLibrariesGiveNull)
{
	// An absolute path loads without any pushed directory.
	void* Handle = FPlatformProcess::GetDllHandle(TEXT(ZEV_DLL_PROBE_PATH));
	ASSERT_NE(Handle, nullptr);
	EXPECT_NE(FPlatformProcess::GetDllExport(Handle, TEXT("ZevDllProbeAnswer")), nullptr);
	FPlatformProcess::FreeDllHandle(Handle);

	EXPECT_EQ(FPlatformProcess::GetDllHandle(TEXT("libZevNoSuchLibrary.so")), nullptr);
	FTestDirectory Directory;
	EXPECT_EQ(FPlatformProcess::GetDllHandle(*FPaths::Combine(Directory.GetPath(), TEXT("libMissing.so"))), nullptr);
}

TEST(DllLoadingDeathTest, PoppingAnotherDirectoryThanTheLastPushedIsAnError)
{
	// The pop names a different directory than the last push, so the process must abort with this
	// message.
	EXPECT_DEATH(
		{
			FPlatformProcess::PushDllDirectory(TEXT("/first"));
			FPlatformProcess::PopDllDirectory(TEXT("/second"));
		},
		"does not match the last pushed directory");
}
}
