// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <string>

namespace ZevWeftaCore
{
/**
 * The temporary file a received message refers to. The receiver deletes that file once it has
 * read it, so a message must not be able to make it delete, or read, anything else: only a regular
 * file (not a symbolic link) with the link's own file name is accepted, and it is deleted only if
 * the path still names the file that was read (same size and same modification time).
 */
class ReceivedFile
{
public:
	enum class EOpenResult
	{
		Opened,
		WrongName,
		Missing,
		NotRegularFile,
		OpenFailed
	};

	ReceivedFile() = default;
	~ReceivedFile();

	ReceivedFile(const ReceivedFile&) = delete;
	ReceivedFile& operator=(const ReceivedFile&) = delete;

	/** Checks the path and opens it for reading and writing, without creating or truncating it. */
	EOpenResult Open(const std::filesystem::path& InPath);

	/** The file's contents; valid after a successful Open. */
	std::istream& GetStream() { return stream; }

	/** Closes the file and deletes it. False with a reason when it was not deleted. */
	bool CloseAndDelete(std::string& OutError);

	/** Why Open failed, for the log. */
	std::string GetOpenError() const { return openError; }

private:
	/** Size and modification time of the regular file at the path; false when there is none. */
	bool lookUp(std::uintmax_t& OutSize, std::filesystem::file_time_type& OutWriteTime) const;
	void close();

	std::filesystem::path path;
	std::fstream stream;
	std::uintmax_t openedSize = 0;
	std::filesystem::file_time_type openedWriteTime;
	std::string openError;
};
} // namespace ZevWeftaCore
