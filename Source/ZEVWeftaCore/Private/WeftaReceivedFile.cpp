// Copyright ZEV. All Rights Reserved.

#include "WeftaReceivedFile.h"

#include <system_error>

#include "WeftaFrame.h"

namespace ZevWeftaCore
{
namespace fs = std::filesystem;

ReceivedFile::~ReceivedFile()
{
	close();
}

void ReceivedFile::close()
{
	if (stream.is_open())
	{
		stream.close();
	}
	stream.clear();
}

bool ReceivedFile::lookUp(std::uintmax_t& OutSize, fs::file_time_type& OutWriteTime) const
{
	std::error_code Error;
	// symlink_status does not follow a link, so a link never counts as a regular file here.
	if (!fs::is_regular_file(fs::symlink_status(path, Error)) || Error)
	{
		return false;
	}
	OutSize = fs::file_size(path, Error);
	if (Error)
	{
		return false;
	}
	OutWriteTime = fs::last_write_time(path, Error);
	return !Error;
}

ReceivedFile::EOpenResult ReceivedFile::Open(const fs::path& InPath)
{
	close();
	path = InPath;
	// The system's calls end a path at its first NUL character: the name checked below would then
	// not be the file that is opened and deleted.
	if (path.native().find(fs::path::value_type()) != fs::path::string_type::npos)
	{
		openError = "its path holds a NUL character";
		return EOpenResult::WrongName;
	}
	if (path.filename() != TemporaryFileName)
	{
		openError = "its file name is not " + std::string(TemporaryFileName);
		return EOpenResult::WrongName;
	}

	std::error_code Error;
	const fs::file_status Status = fs::symlink_status(path, Error);
	if (Status.type() == fs::file_type::not_found)
	{
		openError = "it does not exist";
		return EOpenResult::Missing;
	}
	if (Error)
	{
		openError = Error.message();
		return EOpenResult::OpenFailed;
	}
	if (!fs::is_regular_file(Status))
	{
		openError = fs::is_symlink(Status) ? "it is a symbolic link" : "it is not a regular file";
		return EOpenResult::NotRegularFile;
	}

	stream.open(path, std::ios::in | std::ios::out | std::ios::binary);
	if (!stream.is_open())
	{
		stream.clear();
		const bool bExists = fs::symlink_status(path, Error).type() != fs::file_type::not_found;
		openError = bExists ? "it cannot be opened for reading and writing" : "it does not exist";
		return bExists ? EOpenResult::OpenFailed : EOpenResult::Missing;
	}
	// The look and the open are two steps: a link or another kind of file swapped in between is
	// caught by looking again.
	if (!lookUp(openedSize, openedWriteTime))
	{
		close();
		openError = "it was replaced while it was opened";
		return EOpenResult::NotRegularFile;
	}
	openError.clear();
	return EOpenResult::Opened;
}

bool ReceivedFile::CloseAndDelete(std::string& OutError)
{
	if (!stream.is_open())
	{
		OutError = "it is not open";
		return false;
	}
	close();
	std::uintmax_t Size = 0;
	fs::file_time_type WriteTime;
	if (!lookUp(Size, WriteTime))
	{
		OutError = "it is gone or no longer a regular file";
		return false;
	}
	if (Size != openedSize || WriteTime != openedWriteTime)
	{
		OutError = "the path names another file now";
		return false;
	}
	std::error_code Error;
	if (!fs::remove(path, Error))
	{
		OutError = Error ? Error.message() : "it is gone";
		return false;
	}
	return true;
}
} // namespace ZevWeftaCore
