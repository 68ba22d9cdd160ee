// Copyright ZEV. All Rights Reserved.

#pragma once

#include <filesystem>
#include <istream>
#include <string>

#include "WeftaFileStreamBuffer.h"
#include "WeftaPlatformFile.h"

namespace ZevWeftaCore
{
/**
 * The temporary file a received message refers to. The receiver deletes that file once it has
 * read it, so a message must not be able to make it delete, read, or wait on anything else: only
 * a path without control characters that ends in the link's own file name is accepted; it is
 * opened once, without following a link or blocking, and only a regular file is read, through
 * that handle. It is deleted only while its path still names the file that was read.
 */
class ReceivedFile
{
public:
	enum class EOpenResult
	{
		Opened,
		/** Not a path the link sends: another file name, a control character, no file-system form. */
		Refused,
		Missing,
		NotRegularFile,
		OpenFailed
	};

	ReceivedFile();

	ReceivedFile(const ReceivedFile&) = delete;
	ReceivedFile& operator=(const ReceivedFile&) = delete;

	/** Checks the path as received and opens it for reading and writing, without creating or truncating it. */
	EOpenResult Open(const std::wstring& ReceivedPath);

	/** The file's contents; valid after a successful Open. */
	std::istream& GetStream() { return stream; }

	/** Deletes the file if its path still names it, and closes it. False with a reason when it was not deleted. */
	bool CloseAndDelete(std::string& OutError);

	/** Why Open failed, for the log. */
	const std::string& GetOpenError() const { return openError; }

private:
	std::filesystem::path path;
	PlatformFile file;
	FileReadBuffer buffer;
	std::istream stream;
	std::string openError;
};
} // namespace ZevWeftaCore
