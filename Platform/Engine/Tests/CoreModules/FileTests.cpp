/*
 * Exercises FFileHelper and IFileManager on a temporary folder per test: text is saved and
 * reloaded through several encodings, lines and raw bytes are read back, and directories and files
 * are created, copied, moved, searched and deleted. Most checks open the written bytes directly,
 * so the on-disk form is pinned, not only the round trip.
 */
#include "CoreMinimal.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "TestDirectory.h"

#include <gtest/gtest.h>

namespace
{
TEST(FileHelperTest, StringsRoundTripAsUTF8)
{
	FTestDirectory Directory;
	// "Grüße " and a character outside the BMP (U+1F600, a surrogate pair).
	const FString Text = FString(TEXT("Gr\u00FC\u00DFe ")) + FString(TEXT("\U0001F600")) + TEXT("\nline two");
	const FString Path = FPaths::Combine(Directory.GetPath(), TEXT("Deep/Folder/Text.txt"));
	// Saving succeeds although Deep/Folder does not exist yet, so missing parent folders are
	// created.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path));

	TArray<uint8> Bytes;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Path));
	// The default save writes UTF-8 with no byte order mark, so the file opens with these bytes.
	const uint8 ExpectedStart[] = {'G', 'r', 0xC3, 0xBC, 0xC3, 0x9F, 'e', ' ', 0xF0, 0x9F, 0x98, 0x80};
	// Only the first twelve bytes are compared; the remainder is covered by the round trip below.
	ASSERT_GE(Bytes.Num(), (int32)sizeof(ExpectedStart));
	for (int32 Index = 0; Index < (int32)sizeof(ExpectedStart); ++Index)
	{
		EXPECT_EQ(Bytes[Index], ExpectedStart[Index]) << Index;
	}

	FString Loaded;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
	EXPECT_TRUE(Loaded.Equals(Text, ESearchCase::CaseSensitive));
}

TEST(FileHelperTest, ByteOrderMarksAreRecognised)
{
	FTestDirectory Directory;
	const FString Text(TEXT("[Section]\nKey=\u00E9"));
	struct FCase
	{
		FFileHelper::EEncodingOptions Encoding;
		int32 BomBytes;
	};
	const FCase Cases[] = {{FFileHelper::EEncodingOptions::ForceUTF8, 3},
		{FFileHelper::EEncodingOptions::ForceUnicode, 2}, {FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, 0}};
	for (const FCase& Case : Cases)
	{
		const FString Path =
			FPaths::Combine(Directory.GetPath(), FString::Printf(TEXT("File%d.txt"), (int32)Case.Encoding));
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *Path, Case.Encoding));
		TArray<uint8> Bytes;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Path));
		// Checks the UTF-8 mark first, then the two-byte mark; anything else counts as none.
		const int32 BomBytes = (Bytes[0] == 0xEF && Bytes[1] == 0xBB && Bytes[2] == 0xBF)
			? 3
			: ((Bytes[0] == 0xFF && Bytes[1] == 0xFE) ? 2 : 0);
		EXPECT_EQ(BomBytes, Case.BomBytes);
		FString Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Path));
		// Whatever mark was written, loading must give back the same text.
		EXPECT_TRUE(Loaded.Equals(Text, ESearchCase::CaseSensitive)) << (int32)Case.Encoding;
	}
}

TEST(FileHelperTest, LinesArraysAndMissingFiles)
{
	FTestDirectory Directory;
	const FString Path = Directory.WriteFile(TEXT("Lines.txt"), TEXT("one\r\ntwo\n\nfour"));
	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path));
	// Both "\r\n" and "\n" split lines, the empty line is kept, and the unterminated last line
	// counts, giving 4.
	ASSERT_EQ(Lines.Num(), 4);
	EXPECT_EQ(Lines[0], TEXT("one"));
	EXPECT_EQ(Lines[1], TEXT("two"));
	EXPECT_TRUE(Lines[2].IsEmpty());
	EXPECT_EQ(Lines[3], TEXT("four"));

	const TArray<uint8> Data = {0, 1, 2, 255};
	const FString BinaryPath = FPaths::Combine(Directory.GetPath(), TEXT("Data.bin"));
	ASSERT_TRUE(FFileHelper::SaveArrayToFile(Data, *BinaryPath));
	TArray<uint8> Loaded;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Loaded, *BinaryPath));
	EXPECT_EQ(Loaded, Data);
	// The file holds exactly the four bytes written.
	EXPECT_EQ(IFileManager::Get().FileSize(*BinaryPath), 4);

	FString Missing;
	EXPECT_FALSE(FFileHelper::LoadFileToString(Missing, *FPaths::Combine(Directory.GetPath(), TEXT("None.txt"))));
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Loaded, *FPaths::Combine(Directory.GetPath(), TEXT("None.bin"))));
}

TEST(FileManagerTest, DirectoriesAndFiles)
{
	FTestDirectory Directory;
	IFileManager& FileManager = IFileManager::Get();
	const FString Nested = FPaths::Combine(Directory.GetPath(), TEXT("a/b/c"));
	// Without the tree flag the missing parents a and b make the call fail.
	EXPECT_FALSE(FileManager.MakeDirectory(*Nested));
	EXPECT_TRUE(FileManager.MakeDirectory(*Nested, true));
	EXPECT_TRUE(FileManager.DirectoryExists(*Nested));

	const FString File = Directory.WriteFile(TEXT("a/b/c/file.txt"), TEXT("12345"));
	EXPECT_TRUE(FileManager.FileExists(*File));
	EXPECT_FALSE(FileManager.FileExists(*Nested));
	EXPECT_EQ(FileManager.FileSize(*File), 5);
	// For a directory FileSize returns -1.
	EXPECT_EQ(FileManager.FileSize(*Nested), -1);

	const FString Copied = FPaths::Combine(Directory.GetPath(), TEXT("copy/file.txt"));
	// The copy succeeds although the copy folder does not exist yet.
	EXPECT_EQ(FileManager.Copy(*Copied, *File), (uint32)COPY_OK);
	// With replace off, the existing target makes the copy fail.
	EXPECT_EQ(FileManager.Copy(*Copied, *File, false), (uint32)COPY_Fail);
	const FString Moved = FPaths::Combine(Directory.GetPath(), TEXT("moved/file.txt"));
	EXPECT_TRUE(FileManager.Move(*Moved, *Copied));
	EXPECT_FALSE(FileManager.FileExists(*Copied));
	EXPECT_EQ(FileManager.FileSize(*Moved), 5);

	// A folder with contents goes only with Tree.
	const FString Top = FPaths::Combine(Directory.GetPath(), TEXT("a"));
	// A non-empty folder is not removed without the tree flag.
	EXPECT_FALSE(FileManager.DeleteDirectory(*Top));
	EXPECT_TRUE(FileManager.DirectoryExists(*Top));
	EXPECT_TRUE(FileManager.DeleteDirectory(*Top, true, true));
	EXPECT_FALSE(FileManager.DirectoryExists(*Top));

	EXPECT_TRUE(FileManager.Delete(*Moved));
	EXPECT_FALSE(FileManager.FileExists(*Moved));
	// Deleting a missing file still returns true by default.
	EXPECT_TRUE(FileManager.Delete(*Moved));
	// With the second argument true, a missing file counts as failure.
	EXPECT_FALSE(FileManager.Delete(*Moved, true));
}

TEST(FileManagerTest, FindingFiles)
{
	FTestDirectory Directory;
	Directory.WriteFile(TEXT("One.ini"), TEXT(""));
	Directory.WriteFile(TEXT("Two.INI"), TEXT(""));
	Directory.WriteFile(TEXT("Three.txt"), TEXT(""));
	Directory.WriteFile(TEXT("Sub/Four.ini"), TEXT(""));
	Directory.WriteFile(TEXT("Sub/Deeper/Five.ini"), TEXT(""));

	TArray<FString> Found;
	// The wildcard matches extensions regardless of case and does not descend into Sub; results
	// are bare names.
	IFileManager::Get().FindFiles(Found, *FPaths::Combine(Directory.GetPath(), TEXT("*.ini")), true, false);
	Found.Sort();
	ASSERT_EQ(Found.Num(), 2);
	EXPECT_EQ(Found[0], TEXT("One.ini"));
	EXPECT_EQ(Found[1], TEXT("Two.INI"));

	Found.Reset();
	// This form takes a folder and an extension.
	IFileManager::Get().FindFiles(Found, *Directory.GetPath(), TEXT("txt"));
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], TEXT("Three.txt"));

	Found.Reset();
	// Asking for directories only returns Sub.
	IFileManager::Get().FindFiles(Found, *FPaths::Combine(Directory.GetPath(), TEXT("*")), false, true);
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0], TEXT("Sub"));

	Found.Reset();
	// The recursive search returns full paths from every depth.
	IFileManager::Get().FindFilesRecursive(Found, *Directory.GetPath(), TEXT("F*.ini"), true, false);
	Found.Sort();
	ASSERT_EQ(Found.Num(), 2);
	// After sorting, Sub/Deeper/Five.ini comes first because 'D' sorts before 'F'.
	EXPECT_EQ(Found[0], FPaths::Combine(Directory.GetPath(), TEXT("Sub/Deeper/Five.ini")));
	EXPECT_EQ(Found[1], FPaths::Combine(Directory.GetPath(), TEXT("Sub/Four.ini")));
}
}
