// Copyright ZEV. All Rights Reserved.

// Date-times in text form and file time stamps.

#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/DateTime.h"
#include "Misc/FileHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utime.h>

namespace
{
TEST(DateTime, TextFormIsYearMonthDayDashHourMinuteSecond)
{
	EXPECT_EQ(FDateTime(2026, 12, 12, 22, 51, 3).ToString(), TEXT("2026.12.12-22.51.03"));
	EXPECT_EQ(FDateTime(2024, 2, 29).ToString(), TEXT("2024.02.29-00.00.00"));
	EXPECT_EQ(FDateTime::MinValue().ToString(), TEXT("0001.01.01-00.00.00"));
}

TEST(DateTime, UnixTimeRoundTrips)
{
	EXPECT_EQ(FDateTime::FromUnixTimestamp(0), FDateTime(1970, 1, 1));
	EXPECT_EQ(FDateTime::FromUnixTimestamp(1'700'000'000).ToString(), TEXT("2023.11.14-22.13.20"));
	EXPECT_EQ(FDateTime(2001, 9, 9, 1, 46, 40).ToUnixTimestamp(), 1'000'000'000);
}

TEST(FileTimeStamp, IsTheFilesModificationTimeOrTheMinimumWithoutAFile)
{
	const std::filesystem::path Folder = std::filesystem::temp_directory_path() / "zev-timestamp-test";
	std::filesystem::create_directories(Folder);
	// The path is converted from UTF-8 to TCHAR for the engine calls, while utime below takes the
	// native path directly.
	const FString File = UTF8_TO_TCHAR((Folder / "stamped.txt").string().c_str());
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("x"), *File));
	constexpr int64 Written = 1'000'000'000;
	// Both the access and the modification time are set to a fixed count of seconds since the Unix
	// epoch, so the expected stamp does not depend on when the test runs.
	const utimbuf Times{Written, Written};
	ASSERT_EQ(utime((Folder / "stamped.txt").c_str(), &Times), 0);

	EXPECT_EQ(IFileManager::Get().GetTimeStamp(*File).ToUnixTimestamp(), Written);
	// A path with no file behind it yields FDateTime::MinValue rather than an error.
	EXPECT_EQ(IFileManager::Get().GetTimeStamp(*(File + TEXT(".missing"))), FDateTime::MinValue());
	std::filesystem::remove_all(Folder);
}
} // namespace
