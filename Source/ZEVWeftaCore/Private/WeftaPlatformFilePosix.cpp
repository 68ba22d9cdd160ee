// Copyright ZEV. All Rights Reserved.

#if !defined(_WIN32)

#include "WeftaPlatformFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZevWeftaCore
{
namespace
{
std::string ErrorText(int Error)
{
	return std::generic_category().message(Error);
}

FileIdentity IdentityOf(const struct stat& Status)
{
	FileIdentity Identity;
	Identity.Volume = static_cast<uint64_t>(Status.st_dev);
	Identity.IdLow = static_cast<uint64_t>(Status.st_ino);
	return Identity;
}

void CloseDescriptor(std::intptr_t& Descriptor)
{
	if (Descriptor >= 0)
	{
		::close(static_cast<int>(Descriptor));
		Descriptor = -1;
	}
}

/**
 * True when Where (relative to Folder when that is open), its last component not followed, is the
 * regular file Identity.
 */
bool NamesFile(int Folder, const std::filesystem::path& Where, const FileIdentity& Identity, std::string& OutError)
{
	struct stat Status;
	const int Result =
		Folder >= 0 ? ::fstatat(Folder, Where.c_str(), &Status, AT_SYMLINK_NOFOLLOW) : ::lstat(Where.c_str(), &Status);
	if (Result != 0)
	{
		OutError = errno == ENOENT ? "it is gone" : ErrorText(errno);
		return false;
	}
	if (!S_ISREG(Status.st_mode) || IdentityOf(Status) != Identity)
	{
		OutError = "the path names another file now";
		return false;
	}
	return true;
}
} // namespace

void PlatformFile::closeQuietly()
{
	CloseDescriptor(handle);
	CloseDescriptor(folderHandle);
}

PlatformFile::EOpenResult PlatformFile::OpenExisting(const std::filesystem::path& Path, std::string& OutError)
{
	closeQuietly();
	const std::filesystem::path Name = Path.filename();
	const std::filesystem::path Folder = Path.has_parent_path() ? Path.parent_path() : std::filesystem::path(".");
	// The folder is kept open, so that the delete later works on the folder the file was read from.
	const int FolderDescriptor = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (FolderDescriptor < 0)
	{
		const int Error = errno;
		OutError = Error == ENOENT ? "its folder does not exist" : "its folder cannot be opened: " + ErrorText(Error);
		return Error == ENOENT || Error == ENOTDIR ? EOpenResult::Missing : EOpenResult::Failed;
	}
	folderHandle = FolderDescriptor;

	// O_NONBLOCK: a pipe or a device put at this name must not hold the receive thread.
	const int Descriptor =
		::openat(FolderDescriptor, Name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
	if (Descriptor < 0)
	{
		const int Error = errno;
		closeQuietly();
		switch (Error)
		{
			case ENOENT:
				OutError = "it does not exist";
				return EOpenResult::Missing;
			case ELOOP:
			case EMLINK:
				OutError = "it is a symbolic link";
				return EOpenResult::NotRegularFile;
			case EISDIR:
				OutError = "it is a folder";
				return EOpenResult::NotRegularFile;
			case ENXIO:
			case EOPNOTSUPP:
				OutError = "it is not a regular file";
				return EOpenResult::NotRegularFile;
			default:
				OutError = "it cannot be opened for reading and writing: " + ErrorText(Error);
				return EOpenResult::Failed;
		}
	}
	handle = Descriptor;

	struct stat Status;
	if (::fstat(Descriptor, &Status) != 0)
	{
		OutError = ErrorText(errno);
		closeQuietly();
		return EOpenResult::Failed;
	}
	if (!S_ISREG(Status.st_mode))
	{
		OutError = "it is not a regular file";
		closeQuietly();
		return EOpenResult::NotRegularFile;
	}
	identity = IdentityOf(Status);
	OutError.clear();
	return EOpenResult::Opened;
}

bool PlatformFile::CreateNew(const std::filesystem::path& Path, std::string& OutError)
{
	closeQuietly();
	// O_EXCL also refuses a link at the name, without following it.
	const int Descriptor =
		::open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, S_IRUSR | S_IWUSR);
	if (Descriptor < 0)
	{
		OutError = ErrorText(errno);
		return false;
	}
	handle = Descriptor;
	struct stat Status;
	if (::fstat(Descriptor, &Status) == 0)
	{
		identity = IdentityOf(Status);
	}
	return true;
}

bool PlatformFile::ReadAt(uint64_t Offset, char* Destination, std::size_t Size, std::size_t& OutRead)
{
	OutRead = 0;
	while (true)
	{
		const ssize_t Read = ::pread(static_cast<int>(handle), Destination, Size, static_cast<off_t>(Offset));
		if (Read >= 0)
		{
			OutRead = static_cast<std::size_t>(Read);
			return true;
		}
		if (errno != EINTR)
		{
			return false;
		}
	}
}

bool PlatformFile::Write(const char* Source, std::size_t Size)
{
	while (Size > 0)
	{
		const ssize_t Written = ::write(static_cast<int>(handle), Source, Size);
		if (Written < 0)
		{
			if (errno == EINTR)
			{
				continue;
			}
			return false;
		}
		Source += Written;
		Size -= static_cast<std::size_t>(Written);
	}
	return true;
}

std::optional<uint64_t> PlatformFile::GetSize() const
{
	struct stat Status;
	if (::fstat(static_cast<int>(handle), &Status) != 0)
	{
		return std::nullopt;
	}
	return static_cast<uint64_t>(Status.st_size);
}

bool PlatformFile::DeleteIfStillAt(const std::filesystem::path& Path, std::string& OutError)
{
	if (!IsOpen())
	{
		OutError = "it is not open";
		return false;
	}
	const std::filesystem::path Name = Path.filename();
	// Both the whole path (a folder on the way may have been re-pointed) and the name in the folder
	// the file was opened from must still lead to the file that was read.
	bool bDeleted =
		NamesFile(-1, Path, identity, OutError) && NamesFile(static_cast<int>(folderHandle), Name, identity, OutError);
	if (bDeleted && ::unlinkat(static_cast<int>(folderHandle), Name.c_str(), 0) != 0)
	{
		OutError = ErrorText(errno);
		bDeleted = false;
	}
	closeQuietly();
	return bDeleted;
}

bool PlatformFile::Close(std::string& OutError)
{
	bool bClosed = true;
	if (handle >= 0 && ::close(static_cast<int>(handle)) != 0)
	{
		OutError = ErrorText(errno);
		bClosed = false;
	}
	handle = InvalidHandle;
	closeQuietly();
	return bClosed;
}

bool CreatePrivateFolder(const std::filesystem::path& Parent, const std::string& NamePrefix,
	std::filesystem::path& OutFolder, std::string& OutError)
{
	// mkdtemp makes the folder with owner-only permissions under a name that did not exist.
	std::string Template = (Parent / (NamePrefix + "XXXXXX")).native();
	if (::mkdtemp(Template.data()) == nullptr)
	{
		OutError = ErrorText(errno);
		return false;
	}
	OutFolder = Template;
	return true;
}
} // namespace ZevWeftaCore

#endif
