// Copyright ZEV. All Rights Reserved.

#include "FuzzSandbox.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include <stdlib.h>

#include "WeftaFrame.h"

namespace ZevWeftaFuzz
{
namespace fs = std::filesystem;
using ZevWeftaCore::TemporaryFileName;

namespace
{
// Aborting makes libFuzzer report the current input as a crash, with this message on stderr.
[[noreturn]] void Fail(const std::string& What)
{
	std::fprintf(stderr, "FuzzReceivePath: %s\n", What.c_str());
	std::abort();
}

// Reads all bytes. A file that cannot be opened gives an empty string, which CheckUntouched then
// treats as changed contents.
std::string ReadFile(const fs::path& Path)
{
	std::ifstream Stream(Path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
}

// Truncates any earlier contents. A failed open or write ends the process.
void WriteFile(const fs::path& Path, std::string_view Contents)
{
	std::ofstream Stream(Path, std::ios::binary | std::ios::trunc);
	Stream.write(Contents.data(), static_cast<std::streamsize>(Contents.size()));
	if (!Stream)
	{
		Fail("could not write " + Path.string());
	}
}
} // namespace

FSandbox::FSandbox()
{
	// mkdtemp replaces the trailing XXXXXX in place, so Pattern must be a writable buffer, and
	// afterwards it names the created folder.
	std::string Pattern = (fs::temp_directory_path() / "zevwefta-fuzz-XXXXXX").string();
	if (::mkdtemp(Pattern.data()) == nullptr)
	{
		throw std::runtime_error("cannot create the fuzz sandbox in " + fs::temp_directory_path().string());
	}
	// The path is made absolute so that it keeps naming the sandbox while FWorkingFolderScope
	// moves the working folder into it.
	folder = fs::absolute(Pattern);

	// These are the three entries CheckUntouched counts. The link target ../bystander.dat is
	// relative to the linked folder, so it resolves to the bystander file.
	WriteFile(folder / BystanderFileName, BystanderContents);
	fs::create_directory(folder / LinkedFolderName);
	fs::create_symlink(fs::path("..") / BystanderFileName, folder / LinkedFolderName / TemporaryFileName);
	fs::create_directories(folder / NestedFolderName / TemporaryFileName);
}

FSandbox::~FSandbox()
{
	// The error_code overload keeps the destructor from throwing when removal fails.
	std::error_code Ignored;
	fs::remove_all(folder, Ignored);
}

FWorkingFolderScope::FWorkingFolderScope(const fs::path& Folder)
	: previous(fs::current_path())
{
	// previous is captured before this change, so the destructor can go back to the folder the
	// fuzzer started in.
	fs::current_path(Folder);
}

FWorkingFolderScope::~FWorkingFolderScope()
{
	std::error_code Error;
	// The non-throwing overload is used in the destructor. A failure ends the process, because the
	// fuzzer's later relative paths would otherwise resolve elsewhere.
	fs::current_path(previous, Error);
	if (Error)
	{
		Fail("cannot return to the working folder " + previous.string());
	}
}

bool FSandbox::StaysInside(const fs::path& Path)
{
	const std::string& Native = Path.native();
	// The path is judged only up to the first NUL character. For example, "a\0/../x" is judged as
	// "a".
	const fs::path Seen(Native.substr(0, Native.find('\0')));
	// This rejects an empty path and any path with a root name or root directory, such as "/x".
	if (Seen.empty() || Seen.has_root_path())
	{
		return false;
	}
	for (const fs::path& Part : Seen)
	{
		// Any ".." component rejects the path, even in "a/../b", which would stay inside.
		if (Part == "..")
		{
			return false;
		}
	}
	return true;
}

void FSandbox::WriteTemporaryFile(std::string_view Contents) const
{
	WriteFile(folder / TemporaryFileName, Contents);
}

void FSandbox::CheckUntouched() const
{
	const fs::path Bystander = folder / BystanderFileName;
	// symlink_status is used so that a bystander replaced by a symbolic link fails the check, even
	// if the link leads to the same contents.
	if (!fs::is_regular_file(fs::symlink_status(Bystander)) || ReadFile(Bystander) != BystanderContents)
	{
		Fail("the receive path changed or removed a file that is not the link's");
	}
	const fs::path Link = folder / LinkedFolderName / TemporaryFileName;
	// The link must still exist and still hold the relative target ../bystander.dat.
	if (!fs::is_symlink(fs::symlink_status(Link)) || fs::read_symlink(Link) != fs::path("..") / BystanderFileName)
	{
		Fail("the receive path changed or removed a symbolic link with the temporary file's name");
	}
	if (!fs::is_directory(fs::symlink_status(folder / NestedFolderName / TemporaryFileName)))
	{
		Fail("the receive path changed or removed a folder with the temporary file's name");
	}
	// Top-level entries other than the temporary file must number exactly 3 (the bystander, linked
	// and nested). The temporary file itself may remain or be gone.
	std::size_t Entries = 0;
	for (const fs::directory_entry& Entry : fs::directory_iterator(folder))
	{
		if (Entry.path().filename() != TemporaryFileName)
		{
			++Entries;
		}
	}
	if (Entries != 3)
	{
		Fail("the receive path added or removed a file in the sandbox");
	}
}
} // namespace ZevWeftaFuzz
