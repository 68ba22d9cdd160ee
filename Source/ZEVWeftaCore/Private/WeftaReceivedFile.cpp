// Copyright ZEV. All Rights Reserved.

#include "WeftaReceivedFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WeftaFileInputBuffer.h"
#include "WeftaFrame.h"

namespace ZevWeftaCore
{
ReceivedFile::ReceivedFile()
    : stream(nullptr)
{
}

ReceivedFile::~ReceivedFile()
{
	close();
}

void ReceivedFile::close()
{
	stream.rdbuf(nullptr);
	buffer.reset();
	if (fileDescriptor >= 0)
	{
		::close(fileDescriptor);
		fileDescriptor = -1;
	}
}

ReceivedFile::EOpenResult ReceivedFile::Open(const std::filesystem::path& InPath)
{
	close();
	path = InPath;
	if (path.filename() != TemporaryFileName)
	{
		openError = "its file name is not " + std::string(TemporaryFileName);
		return EOpenResult::WrongName;
	}

	struct stat Before;
	if (::lstat(path.c_str(), &Before) != 0)
	{
		openError = std::strerror(errno);
		return errno == ENOENT ? EOpenResult::Missing : EOpenResult::OpenFailed;
	}
	if (!S_ISREG(Before.st_mode))
	{
		openError = S_ISLNK(Before.st_mode) ? "it is a symbolic link" : "it is not a regular file";
		return EOpenResult::NotRegularFile;
	}

	// O_NOFOLLOW and the identity check close the gap between the look and the open, in which the
	// file could be swapped for a link; O_NONBLOCK keeps a swapped-in FIFO from blocking the open.
	const int Descriptor = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	if (Descriptor < 0)
	{
		const int Error = errno;
		openError = std::strerror(Error);
		return Error == ELOOP ? EOpenResult::NotRegularFile : (Error == ENOENT ? EOpenResult::Missing : EOpenResult::OpenFailed);
	}
	struct stat Opened;
	if (::fstat(Descriptor, &Opened) != 0 || !S_ISREG(Opened.st_mode) || Opened.st_dev != Before.st_dev || Opened.st_ino != Before.st_ino)
	{
		::close(Descriptor);
		openError = "it was replaced while it was opened";
		return EOpenResult::NotRegularFile;
	}

	fileDescriptor = Descriptor;
	device = Opened.st_dev;
	inode = Opened.st_ino;
	buffer = std::make_unique<FileInputBuffer>(fileDescriptor);
	stream.rdbuf(buffer.get());
	stream.clear();
	openError.clear();
	return EOpenResult::Opened;
}

bool ReceivedFile::CloseAndDelete(std::string& OutError)
{
	if (fileDescriptor < 0)
	{
		OutError = "it is not open";
		return false;
	}
	close();
	struct stat Now;
	if (::lstat(path.c_str(), &Now) != 0)
	{
		OutError = std::strerror(errno);
		return false;
	}
	if (Now.st_dev != device || Now.st_ino != inode)
	{
		OutError = "the path names another file now";
		return false;
	}
	if (::unlink(path.c_str()) != 0)
	{
		OutError = std::strerror(errno);
		return false;
	}
	return true;
}
} // namespace ZevWeftaCore
