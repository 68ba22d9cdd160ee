// Copyright ZEV. All Rights Reserved.

#pragma once

// The few file operations of the temporary-file path that the standard library cannot do safely:
// open a file without following a link or blocking, tell which file was opened, delete it only
// while its path still names it, create a file that must not exist yet and a folder only its owner
// may enter. One source file per platform implements them (WeftaPlatformFilePosix.cpp,
// WeftaPlatformFileWindows.cpp); the rest of the core stays standard C++.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace ZevWeftaCore
{
/** Which file an open file is, whatever path leads to it: device and inode, or volume and file id. */
struct FileIdentity
{
	uint64_t Volume = 0;
	uint64_t IdLow = 0;
	uint64_t IdHigh = 0;

	bool operator==(const FileIdentity&) const = default;
};

/** An open file, closed with its owner. Move-only. */
class PlatformFile
{
public:
	enum class EOpenResult
	{
		Opened,
		Missing,
		/** A symbolic link, a folder, a pipe, a device: anything but a regular file. */
		NotRegularFile,
		Failed
	};

	PlatformFile() = default;
	~PlatformFile();
	PlatformFile(PlatformFile&& Other) noexcept;
	PlatformFile& operator=(PlatformFile&& Other) noexcept;
	PlatformFile(const PlatformFile&) = delete;
	PlatformFile& operator=(const PlatformFile&) = delete;

	/**
	 * Opens an existing regular file for reading and writing, without creating or truncating it,
	 * without following a link in its last component and without waiting on whatever it is. The
	 * type is checked on what was opened, not on the path.
	 */
	EOpenResult OpenExisting(const std::filesystem::path& Path, std::string& OutError);

	/** Creates a file that must not exist yet (not even as a link), readable and writable by its owner alone. */
	bool CreateNew(const std::filesystem::path& Path, std::string& OutError);

	bool IsOpen() const { return handle != InvalidHandle; }

	/** Reads up to Size bytes at Offset; OutRead is 0 at the end of the file. */
	bool ReadAt(uint64_t Offset, char* Destination, std::size_t Size, std::size_t& OutRead);

	/** Appends all Size bytes at the current end of what was written. */
	bool Write(const char* Source, std::size_t Size);

	std::optional<uint64_t> GetSize() const;

	/** Identity of the opened file, taken when it was opened. */
	const FileIdentity& GetIdentity() const { return identity; }

	/**
	 * Deletes the opened file if Path, looked up again without following its last component, still
	 * names it, and closes it either way. False with a reason when nothing was deleted.
	 */
	bool DeleteIfStillAt(const std::filesystem::path& Path, std::string& OutError);

	/** False with a reason when closing reported an error (for a written file: its data may be lost). */
	bool Close(std::string& OutError);

private:
	static constexpr std::intptr_t InvalidHandle = -1;

	void closeQuietly();

	/** The descriptor or handle of the file. */
	std::intptr_t handle = InvalidHandle;
	/** Where the platform needs it, the folder the file was opened in (for the delete). */
	std::intptr_t folderHandle = InvalidHandle;
	FileIdentity identity;
};

/**
 * Creates a fresh folder inside Parent that only its owner may enter, under a name that did not
 * exist before (nothing can have been planted in it). False with a reason when it cannot.
 */
bool CreatePrivateFolder(const std::filesystem::path& Parent, const std::string& NamePrefix,
	std::filesystem::path& OutFolder, std::string& OutError);
} // namespace ZevWeftaCore
