// Copyright ZEV. All Rights Reserved.

#pragma once

#include <filesystem>
#include <string_view>

namespace ZevWeftaFuzz
{
// What the sandbox holds besides the link's temporary file. The receive path must leave all of it
// as it is: it may read and delete the temporary file and nothing else.
inline constexpr const char* BystanderFileName = "bystander.dat";
inline constexpr std::string_view BystanderContents = "not the link's file";
/** Holds a symbolic link with the temporary file's name that points at the bystander. */
inline constexpr const char* LinkedFolderName = "linked";
/** Holds a folder with the temporary file's name. */
inline constexpr const char* NestedFolderName = "nested";

/**
 * A private folder for the receive path to work in, removed with everything in it when the sandbox
 * ends. It is the process's working folder only while a frame is delivered (FWorkingFolderScope), so
 * that a relative path in a frame resolves inside it while the fuzzer's own relative paths keep
 * meaning what they meant.
 */
class FSandbox
{
public:
	FSandbox();
	~FSandbox();

	const std::filesystem::path& GetFolder() const { return folder; }

	FSandbox(const FSandbox&) = delete;
	FSandbox& operator=(const FSandbox&) = delete;

	/**
	 * True when a path handed to the receive path can only name files inside the sandbox: relative
	 * and without "..", judged as the system will see it (up to a NUL character, where the system's
	 * calls end it).
	 */
	static bool StaysInside(const std::filesystem::path& Path);

	/** Puts the link's temporary file in place with these contents. */
	void WriteTemporaryFile(std::string_view Contents) const;

	/** Ends the process with a report when anything but the temporary file was changed, added or removed. */
	void CheckUntouched() const;

private:
	std::filesystem::path folder;
};

/** Makes a folder the working folder for the scope's lifetime. */
class FWorkingFolderScope
{
public:
	explicit FWorkingFolderScope(const std::filesystem::path& Folder);
	~FWorkingFolderScope();

	FWorkingFolderScope(const FWorkingFolderScope&) = delete;
	FWorkingFolderScope& operator=(const FWorkingFolderScope&) = delete;

private:
	std::filesystem::path previous;
};
} // namespace ZevWeftaFuzz
