// Copyright ZEV. All Rights Reserved.

// Which temporary files a received message may make the receiver read and delete, and reading
// them.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EncodingTestUtils.h"
#include "TestTempFolder.h"
#include "WeftaFrame.h"
#include "WeftaReceivedFile.h"
#include "WeftaTextConversion.h"

namespace ZevWeftaCoreTests
{
namespace
{
namespace fs = std::filesystem;
using EOpenResult = ReceivedFile::EOpenResult;

std::string ReadAll(std::istream& Stream)
{
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

std::string ReadFile(const fs::path& Path)
{
	std::ifstream Stream(Path, std::ios::binary);
	return ReadAll(Stream);
}

/** Puts Replacement in the place of Path, with the size and modification time of what was there. */
void ReplaceWithLookAlike(const fs::path& Path, const fs::path& Replacement)
{
	ASSERT_EQ(fs::file_size(Replacement), fs::file_size(Path));
	fs::last_write_time(Replacement, fs::last_write_time(Path));
	fs::rename(Replacement, Path);
}

TEST(ReceivedFile, ReadsAndDeletesTheLinksOwnFile)
{
	FTestTempFolder Folder;
	const fs::path File = Folder.WriteFile(TemporaryFileName, "payload bytes");
	ReceivedFile Received;
	ASSERT_EQ(Received.Open(PathToWide(File)), EOpenResult::Opened) << Received.GetOpenError();
	EXPECT_EQ(ReadAll(Received.GetStream()), "payload bytes");
	std::string Error;
	EXPECT_TRUE(Received.CloseAndDelete(Error)) << Error;
	EXPECT_FALSE(fs::exists(File));
}

// Folder names outside ASCII, one of them outside the basic plane, in a process whose locale is "C".
TEST(ReceivedFile, OpensPathsBeyondAscii)
{
	FTestTempFolder Folder;
	for (const char* Name : {"caf\u00e9", "notes \U0001D11E", "\xff\xfe not UTF-8"})
	{
		fs::create_directory(Folder.Path() / Name);
		const fs::path File = Folder.WriteFile(std::string(Name) + "/" + TemporaryFileName, Name);
		ReceivedFile Received;
		ASSERT_EQ(Received.Open(PathToWide(File)), EOpenResult::Opened) << Name << ": " << Received.GetOpenError();
		EXPECT_EQ(ReadAll(Received.GetStream()), Name);
		std::string Error;
		EXPECT_TRUE(Received.CloseAndDelete(Error)) << Name << ": " << Error;
		EXPECT_FALSE(fs::exists(File)) << Name;
	}
}

TEST(ReceivedFile, RefusesWhatItMustNotDeleteOrWaitOn)
{
	FTestTempFolder Folder;
	const fs::path Victim = Folder.WriteFile("important.txt", "keep me");
	const fs::path Link = Folder.Path() / "link" / TemporaryFileName;
	const fs::path Pipe = Folder.Path() / "pipe" / TemporaryFileName;
	const fs::path SubFolder = Folder.Path() / "sub" / TemporaryFileName;
	fs::create_directories(Link.parent_path());
	fs::create_symlink(Victim, Link);
	fs::create_directories(Pipe.parent_path());
	ASSERT_EQ(::mkfifo(Pipe.c_str(), 0600), 0);
	fs::create_directories(SubFolder);

	struct FCase
	{
		const char* Name;
		std::wstring Path;
		EOpenResult Expected;
	};
	const std::wstring VictimPath = PathToWide(Victim);
	const std::wstring OurName = PathToWide(TemporaryFileName);
	const FCase Cases[] = {
		{"another file name", VictimPath, EOpenResult::Refused},
		{"a name that only ends like ours", PathToWide(Folder.WriteFile("x" + std::string(TemporaryFileName), "x")),
			EOpenResult::Refused},
		{"a NUL before our name", VictimPath + std::wstring(1, L'\0') + L"/" + OurName, EOpenResult::Refused},
		{"a newline in the path", PathToWide(Folder.Path()) + L"/a\nb/" + OurName, EOpenResult::Refused},
		{"a symbolic link with our name", PathToWide(Link), EOpenResult::NotRegularFile},
		{"a pipe with our name", PathToWide(Pipe), EOpenResult::NotRegularFile},
		{"a folder with our name", PathToWide(SubFolder), EOpenResult::NotRegularFile},
		{"no file at all", PathToWide(Folder.Path() / "missing" / TemporaryFileName), EOpenResult::Missing},
	};
	for (const FCase& Case : Cases)
	{
		ReceivedFile Received;
		EXPECT_EQ(Received.Open(Case.Path), Case.Expected) << Case.Name;
		EXPECT_FALSE(Received.GetOpenError().empty()) << Case.Name;
		std::string Error;
		EXPECT_FALSE(Received.CloseAndDelete(Error)) << Case.Name;
	}
	EXPECT_EQ(ReadFile(Victim), "keep me");
	EXPECT_TRUE(fs::is_symlink(Link));
	EXPECT_TRUE(fs::is_fifo(Pipe));
	EXPECT_TRUE(fs::is_directory(SubFolder));
}

// Another process swaps a pipe and the file under the name, over and over, while the receiver
// opens and reads: whatever was opened is what is checked and read, so no read ever waits on the
// pipe and every file that opens reads as the regular file.
TEST(ReceivedFile, NeverWaitsOnAPipeSwappedInWhileItOpens)
{
	FTestTempFolder Folder;
	const std::string Contents = "the regular file";
	const fs::path File = Folder.WriteFile(TemporaryFileName, Contents);
	const fs::path Other = Folder.Path() / "pipe";
	ASSERT_EQ(::mkfifo(Other.c_str(), 0600), 0);
	if (::renameat2(AT_FDCWD, File.c_str(), AT_FDCWD, Other.c_str(), RENAME_EXCHANGE) != 0)
	{
		GTEST_SKIP() << "this file system cannot exchange two names";
	}

	std::atomic<bool> bStop = false;
	std::thread Swapper([&] {
		while (!bStop)
		{
			::renameat2(AT_FDCWD, File.c_str(), AT_FDCWD, Other.c_str(), RENAME_EXCHANGE);
		}
	});
	std::future<int> Receiving = std::async(std::launch::async, [&] {
		int Opened = 0;
		for (int Round = 0; Round < 20000; ++Round)
		{
			ReceivedFile Received;
			if (Received.Open(PathToWide(File)) == EOpenResult::Opened)
			{
				++Opened;
				std::string Bytes(Contents.size(), '\0');
				Received.GetStream().read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
				EXPECT_EQ(Bytes, Contents) << "round " << Round;
			}
		}
		return Opened;
	});
	const bool bFinished = Receiving.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
	bStop = true;
	Swapper.join();
	if (!bFinished)
	{
		// Give the waiting read what it waits for, so that the test can end.
		for (const fs::path& Name : {File, Other})
		{
			const int Pipe = ::open(Name.c_str(), O_WRONLY | O_NONBLOCK);
			if (Pipe >= 0)
			{
				EXPECT_EQ(::write(Pipe, Contents.data(), Contents.size()), ssize_t(Contents.size()));
				::close(Pipe);
			}
		}
	}
	EXPECT_TRUE(bFinished) << "a read waited on the pipe";
	EXPECT_GT(Receiving.get(), 0) << "the regular file never opened";
}

TEST(ReceivedFile, KeepsALookAlikeThatReplacedTheOneItRead)
{
	FTestTempFolder Folder;
	const fs::path File = Folder.WriteFile(TemporaryFileName, "first");
	ReceivedFile Received;
	ASSERT_EQ(Received.Open(PathToWide(File)), EOpenResult::Opened);
	ReplaceWithLookAlike(File, Folder.WriteFile("replacement", "other"));
	EXPECT_EQ(ReadAll(Received.GetStream()), "first") << "read through what was opened";

	std::string Error;
	EXPECT_FALSE(Received.CloseAndDelete(Error));
	EXPECT_FALSE(Error.empty());
	EXPECT_EQ(ReadFile(File), "other");
}

TEST(ReceivedFile, KeepsTheFileOfAFolderPutInPlaceOfItsOwn)
{
	FTestTempFolder Folder;
	fs::create_directory(Folder.Path() / "a");
	fs::create_directory(Folder.Path() / "b");
	const fs::path Original = Folder.WriteFile("a/" + std::string(TemporaryFileName), "first");
	const fs::path Other = Folder.WriteFile("b/" + std::string(TemporaryFileName), "other");
	fs::last_write_time(Other, fs::last_write_time(Original));
	const fs::path Current = Folder.Path() / "current";
	fs::create_directory_symlink("a", Current);

	ReceivedFile Received;
	ASSERT_EQ(Received.Open(PathToWide(Current / TemporaryFileName)), EOpenResult::Opened);
	EXPECT_EQ(ReadAll(Received.GetStream()), "first");
	const fs::path Repointed = Folder.Path() / "repointed";
	fs::create_directory_symlink("b", Repointed);
	fs::rename(Repointed, Current);

	std::string Error;
	EXPECT_FALSE(Received.CloseAndDelete(Error));
	EXPECT_EQ(ReadFile(Other), "other");
}

// Larger than the reader's buffer, so block reads, refills and the count checks all take part.
TEST(ReceivedFile, DecodesAFileBackedPayload)
{
	SurfaceMesh Mesh;
	Mesh.Surfaces.resize(2);
	Mesh.Surfaces[0].Name = "first";
	Mesh.Surfaces[0].Positions.resize(200000, Vec3{1.0f, 2.0f, 3.0f});
	Mesh.Surfaces[1].Name = "second";
	Mesh.Surfaces[1].UVs.resize(3, Vec2{0.5f, 0.25f});
	Mesh.Images[7].Pixels.assign(3000000, 9);
	const ObjectTypeInfo Info{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
	const std::string Bytes = Encode(Info) + Encode(Mesh);
	ASSERT_GT(Bytes.size(), std::size_t(4) << 20);

	FTestTempFolder Folder;
	ReceivedFile Received;
	ASSERT_EQ(Received.Open(PathToWide(Folder.WriteFile(TemporaryFileName, Bytes))), EOpenResult::Opened);
	PayloadInputArchive Archive(Received.GetStream());
	ObjectTypeInfo DecodedInfo;
	SurfaceMesh Decoded;
	Read(Archive, DecodedInfo);
	Read(Archive, Decoded);
	EXPECT_EQ(DecodedInfo, Info);
	EXPECT_TRUE(Decoded == Mesh);
}

TEST(ReceivedFile, ATruncatedFileFailsToDecode)
{
	SurfaceMesh Mesh;
	Mesh.Surfaces.resize(1);
	Mesh.Surfaces[0].Positions.resize(1000);
	const std::string Bytes = Encode(Mesh);

	FTestTempFolder Folder;
	ReceivedFile Received;
	ASSERT_EQ(Received.Open(PathToWide(Folder.WriteFile(TemporaryFileName, Bytes.substr(0, Bytes.size() - 5)))),
		EOpenResult::Opened);
	PayloadInputArchive Archive(Received.GetStream());
	SurfaceMesh Decoded;
	EXPECT_THROW(Read(Archive, Decoded), cereal::Exception);
}
} // namespace
} // namespace ZevWeftaCoreTests
