// Copyright ZEV. All Rights Reserved.

// Which temporary files a received message may make the receiver read and delete, and reading
// them.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "EncodingTestUtils.h"
#include "TestTempFolder.h"
#include "WeftaFrame.h"
#include "WeftaReceivedFile.h"

namespace ZevWeftaCoreTests
{
namespace
{
namespace fs = std::filesystem;
using EOpenResult = ReceivedFile::EOpenResult;

// Reads to end of stream through istreambuf_iterator. Formatted extraction would skip whitespace,
// and this keeps every byte.
std::string ReadAll(std::istream& Stream)
{
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

// The expected order: Open, then GetStream to read, then CloseAndDelete. CloseAndDelete returns
// false and fills Error when it cannot delete.
TEST(ReceivedFile, ReadsAndDeletesTheLinksOwnFile)
{
	FTestTempFolder Folder;
	const fs::path File = Folder.WriteFile(TemporaryFileName, "payload bytes");
	ReceivedFile Received;
	ASSERT_EQ(Received.Open(File), EOpenResult::Opened);
	EXPECT_EQ(ReadAll(Received.GetStream()), "payload bytes");
	std::string Error;
	EXPECT_TRUE(Received.CloseAndDelete(Error)) << Error;
	EXPECT_FALSE(fs::exists(File));
}

// Each path must be refused before anything is opened or deleted. The refused object must still
// give a non-empty GetOpenError, and CloseAndDelete must return false.
TEST(ReceivedFile, RefusesWhatItMustNotDelete)
{
	FTestTempFolder Folder;
	const fs::path Victim = Folder.WriteFile("important.txt", "keep me");
	const fs::path Link = Folder.Path() / TemporaryFileName;

	struct FCase
	{
		const char* Name;
		fs::path Path;
		EOpenResult Expected;
	};
	// The cases are built before the link and the folder exist, but only the "x"-prefixed file is
	// created here. The "x" case shows the name must match as a whole file name, not as a suffix.
	const FCase Cases[] = {
		{"another file name", Victim, EOpenResult::WrongName},
		{"a name that only ends like ours", Folder.WriteFile(std::string("x") + TemporaryFileName, "x"),
			EOpenResult::WrongName},
		{"a symbolic link with our name", Link, EOpenResult::NotRegularFile},
		{"a folder with our name", Folder.Path() / "sub" / TemporaryFileName, EOpenResult::NotRegularFile},
		{"no file at all", Folder.Path() / "missing" / TemporaryFileName, EOpenResult::Missing},
		{"another file, with our name after a NUL character",
			fs::path(Victim.native() + '\0' + "/" + TemporaryFileName), EOpenResult::WrongName},
	};
	// The link points at the victim, so following it would read and delete a file the link does
	// not own.
	fs::create_symlink(Victim, Link);
	fs::create_directories(Folder.Path() / "sub" / TemporaryFileName);

	for (const FCase& Case : Cases)
	{
		ReceivedFile Received;
		EXPECT_EQ(Received.Open(Case.Path), Case.Expected) << Case.Name;
		EXPECT_FALSE(Received.GetOpenError().empty()) << Case.Name;
		std::string Error;
		EXPECT_FALSE(Received.CloseAndDelete(Error)) << Case.Name;
	}
	// None of the refused paths lost anything: the victim, the link and the folder all remain.
	EXPECT_TRUE(fs::exists(Victim));
	EXPECT_TRUE(fs::is_symlink(Link));
	EXPECT_TRUE(fs::is_directory(Folder.Path() / "sub" / TemporaryFileName));
}

// The file is swapped for another of the same name after Open. CloseAndDelete must notice that the
// path no longer names the file it read, refuse, and leave the replacement's "second" in place.
TEST(ReceivedFile, KeepsAFileThatReplacedTheOneItRead)
{
	FTestTempFolder Folder;
	const fs::path File = Folder.WriteFile(TemporaryFileName, "first");
	ReceivedFile Received;
	ASSERT_EQ(Received.Open(File), EOpenResult::Opened);
	const fs::path Replacement = Folder.WriteFile("replacement", "second");
	fs::rename(Replacement, File);

	std::string Error;
	EXPECT_FALSE(Received.CloseAndDelete(Error));
	EXPECT_FALSE(Error.empty());
	std::ifstream Remaining(File);
	EXPECT_EQ(ReadAll(Remaining), "second");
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
	// The record must exceed 4 MiB, 4,194,304 bytes. The 200,000 positions alone hold 600,000
	// floats.
	ASSERT_GT(Bytes.size(), std::size_t(4) << 20);

	FTestTempFolder Folder;
	ReceivedFile Received;
	ASSERT_EQ(Received.Open(Folder.WriteFile(TemporaryFileName, Bytes)), EOpenResult::Opened);
	PayloadInputArchive Archive(Received.GetStream());
	ObjectTypeInfo DecodedInfo;
	SurfaceMesh Decoded;
	Read(Archive, DecodedInfo);
	Read(Archive, Decoded);
	EXPECT_EQ(DecodedInfo, Info);
	// Both values decode from one stream in the order they were encoded, type info first.
	EXPECT_TRUE(Decoded == Mesh);
}

// Cutting 5 bytes from a 1000-position mesh leaves the last position incomplete. Reading must end
// in cereal::Exception, not in a short or default value.
TEST(ReceivedFile, ATruncatedFileFailsToDecode)
{
	SurfaceMesh Mesh;
	Mesh.Surfaces.resize(1);
	Mesh.Surfaces[0].Positions.resize(1000);
	const std::string Bytes = Encode(Mesh);

	FTestTempFolder Folder;
	ReceivedFile Received;
	ASSERT_EQ(
		Received.Open(Folder.WriteFile(TemporaryFileName, Bytes.substr(0, Bytes.size() - 5))), EOpenResult::Opened);
	PayloadInputArchive Archive(Received.GetStream());
	SurfaceMesh Decoded;
	EXPECT_THROW(Read(Archive, Decoded), cereal::Exception);
}
} // namespace
} // namespace ZevWeftaCoreTests
