// Copyright ZEV. All Rights Reserved.

#if defined(_WIN32)

#include "WeftaPlatformFile.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <system_error>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <sddl.h>

// The owner-only folder's security descriptor is built from its text form.
#pragma comment(lib, "advapi32.lib")

namespace ZevWeftaCore
{
namespace
{
// ReadFile and WriteFile take 32-bit sizes.
constexpr DWORD MaxTransfer = DWORD(1) << 30;

HANDLE ToHandle(std::intptr_t Value)
{
	return reinterpret_cast<HANDLE>(Value);
}

std::intptr_t FromHandle(HANDLE Handle)
{
	return Handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(Handle);
}

std::string ErrorText(DWORD Error)
{
	return std::system_category().message(static_cast<int>(Error));
}

bool IdentityOf(HANDLE File, FileIdentity& OutIdentity)
{
	FILE_ID_INFO Info;
	if (!::GetFileInformationByHandleEx(File, FileIdInfo, &Info, sizeof(Info)))
	{
		return false;
	}
	static_assert(sizeof(Info.FileId.Identifier) == 2 * sizeof(uint64_t));
	OutIdentity.Volume = Info.VolumeSerialNumber;
	std::memcpy(&OutIdentity.IdLow, Info.FileId.Identifier, sizeof(uint64_t));
	std::memcpy(&OutIdentity.IdHigh, Info.FileId.Identifier + sizeof(uint64_t), sizeof(uint64_t));
	return true;
}

void CloseHandleValue(std::intptr_t& Value)
{
	if (Value != -1)
	{
		::CloseHandle(ToHandle(Value));
		Value = -1;
	}
}

/** The security descriptor "only the current user, full control, inherited by what is created inside". */
class OwnerOnlyDescriptor
{
public:
	OwnerOnlyDescriptor()
	{
		HANDLE Token = nullptr;
		if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &Token))
		{
			error = ::GetLastError();
			return;
		}
		DWORD Size = 0;
		::GetTokenInformation(Token, TokenUser, nullptr, 0, &Size);
		std::vector<BYTE> User(Size);
		const BOOL bHaveUser = Size > 0 && ::GetTokenInformation(Token, TokenUser, User.data(), Size, &Size);
		error = bHaveUser ? ERROR_SUCCESS : ::GetLastError();
		::CloseHandle(Token);
		if (!bHaveUser)
		{
			return;
		}
		LPWSTR SidText = nullptr;
		if (!::ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(User.data())->User.Sid, &SidText))
		{
			error = ::GetLastError();
			return;
		}
		// Protected (no inherited entries): one entry, full access for the user, inherited by files and folders.
		const std::wstring Text = L"D:P(A;OICI;FA;;;" + std::wstring(SidText) + L")";
		::LocalFree(SidText);
		if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(
				Text.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
		{
			error = ::GetLastError();
			descriptor = nullptr;
		}
	}
	~OwnerOnlyDescriptor()
	{
		if (descriptor)
		{
			::LocalFree(descriptor);
		}
	}
	OwnerOnlyDescriptor(const OwnerOnlyDescriptor&) = delete;
	OwnerOnlyDescriptor& operator=(const OwnerOnlyDescriptor&) = delete;

	PSECURITY_DESCRIPTOR Get() const { return descriptor; }
	DWORD GetError() const { return error; }

private:
	PSECURITY_DESCRIPTOR descriptor = nullptr;
	DWORD error = ERROR_SUCCESS;
};
} // namespace

void PlatformFile::closeQuietly()
{
	CloseHandleValue(handle);
	CloseHandleValue(folderHandle);
}

PlatformFile::EOpenResult PlatformFile::OpenExisting(const std::filesystem::path& Path, std::string& OutError)
{
	closeQuietly();
	// No delete sharing: while the file is open nobody can rename or replace it. The reparse-point
	// flag opens a link itself instead of its target; the quality-of-service flags keep a pipe
	// server at this name from acting as this process.
	const HANDLE File = ::CreateFileW(Path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
		FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
		FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
		nullptr);
	if (File == INVALID_HANDLE_VALUE)
	{
		const DWORD Error = ::GetLastError();
		if (Error == ERROR_FILE_NOT_FOUND || Error == ERROR_PATH_NOT_FOUND)
		{
			OutError = "it does not exist";
			return EOpenResult::Missing;
		}
		OutError = "it cannot be opened for reading and writing: " + ErrorText(Error);
		return EOpenResult::Failed;
	}
	handle = FromHandle(File);

	BY_HANDLE_FILE_INFORMATION Info;
	if (::GetFileType(File) != FILE_TYPE_DISK || !::GetFileInformationByHandle(File, &Info) ||
		(Info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0)
	{
		OutError = "it is not a regular file";
		closeQuietly();
		return EOpenResult::NotRegularFile;
	}
	if (!IdentityOf(File, identity))
	{
		OutError = ErrorText(::GetLastError());
		closeQuietly();
		return EOpenResult::Failed;
	}
	OutError.clear();
	return EOpenResult::Opened;
}

bool PlatformFile::CreateNew(const std::filesystem::path& Path, std::string& OutError)
{
	closeQuietly();
	// CREATE_NEW fails for anything at the name, a link included. The file takes the owner-only
	// permissions of the private folder it is created in.
	const HANDLE File = ::CreateFileW(
		Path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
	if (File == INVALID_HANDLE_VALUE)
	{
		OutError = ErrorText(::GetLastError());
		return false;
	}
	handle = FromHandle(File);
	IdentityOf(File, identity);
	return true;
}

bool PlatformFile::ReadAt(uint64_t Offset, char* Destination, std::size_t Size, std::size_t& OutRead)
{
	OutRead = 0;
	OVERLAPPED Position = {};
	Position.Offset = static_cast<DWORD>(Offset);
	Position.OffsetHigh = static_cast<DWORD>(Offset >> 32);
	DWORD Read = 0;
	const DWORD Wanted = static_cast<DWORD>(std::min<std::size_t>(Size, MaxTransfer));
	if (!::ReadFile(ToHandle(handle), Destination, Wanted, &Read, &Position))
	{
		return ::GetLastError() == ERROR_HANDLE_EOF;
	}
	OutRead = Read;
	return true;
}

bool PlatformFile::Write(const char* Source, std::size_t Size)
{
	while (Size > 0)
	{
		DWORD Written = 0;
		const DWORD Wanted = static_cast<DWORD>(std::min<std::size_t>(Size, MaxTransfer));
		if (!::WriteFile(ToHandle(handle), Source, Wanted, &Written, nullptr) || Written == 0)
		{
			return false;
		}
		Source += Written;
		Size -= Written;
	}
	return true;
}

std::optional<uint64_t> PlatformFile::GetSize() const
{
	LARGE_INTEGER Size;
	if (!::GetFileSizeEx(ToHandle(handle), &Size))
	{
		return std::nullopt;
	}
	return static_cast<uint64_t>(Size.QuadPart);
}

bool PlatformFile::DeleteIfStillAt(const std::filesystem::path& Path, std::string& OutError)
{
	if (!IsOpen())
	{
		OutError = "it is not open";
		return false;
	}
	// Attribute access is not subject to sharing, so the path can be looked up while the file is open.
	const HANDLE AtPath =
		::CreateFileW(Path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
			nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
	if (AtPath == INVALID_HANDLE_VALUE)
	{
		const DWORD Error = ::GetLastError();
		OutError = Error == ERROR_FILE_NOT_FOUND ? "it is gone" : ErrorText(Error);
		closeQuietly();
		return false;
	}
	FileIdentity PathIdentity;
	const bool bSameFile = IdentityOf(AtPath, PathIdentity) && PathIdentity == identity;
	::CloseHandle(AtPath);
	if (!bSameFile)
	{
		OutError = "the path names another file now";
		closeQuietly();
		return false;
	}
	// Deleted through the handle that was read, so no other file can be deleted in its place.
	FILE_DISPOSITION_INFO Disposition = {};
	Disposition.DeleteFile = TRUE;
	const bool bDeleted =
		::SetFileInformationByHandle(ToHandle(handle), FileDispositionInfo, &Disposition, sizeof(Disposition)) != 0;
	if (!bDeleted)
	{
		OutError = ErrorText(::GetLastError());
	}
	closeQuietly();
	return bDeleted;
}

bool PlatformFile::Close(std::string& OutError)
{
	bool bClosed = true;
	if (handle != InvalidHandle && !::CloseHandle(ToHandle(handle)))
	{
		OutError = ErrorText(::GetLastError());
		bClosed = false;
	}
	handle = InvalidHandle;
	closeQuietly();
	return bClosed;
}

bool CreatePrivateFolder(const std::filesystem::path& Parent, const std::string& NamePrefix,
	std::filesystem::path& OutFolder, std::string& OutError)
{
	const OwnerOnlyDescriptor Descriptor;
	if (!Descriptor.Get())
	{
		OutError = ErrorText(Descriptor.GetError());
		return false;
	}
	SECURITY_ATTRIBUTES Attributes = {};
	Attributes.nLength = sizeof(Attributes);
	Attributes.lpSecurityDescriptor = Descriptor.Get();
	Attributes.bInheritHandle = FALSE;

	std::random_device Random;
	std::uniform_int_distribution<unsigned> Digit(0, 15);
	const std::wstring Prefix(NamePrefix.begin(), NamePrefix.end());
	for (int Attempt = 0; Attempt < 100; ++Attempt)
	{
		std::wstring Name = Prefix;
		for (int Index = 0; Index < 12; ++Index)
		{
			Name.push_back(L"0123456789abcdef"[Digit(Random)]);
		}
		const std::filesystem::path Folder = Parent / Name;
		// Fails for anything already at the name, a link or junction included.
		if (::CreateDirectoryW(Folder.c_str(), &Attributes))
		{
			OutFolder = Folder;
			return true;
		}
		const DWORD Error = ::GetLastError();
		if (Error != ERROR_ALREADY_EXISTS)
		{
			OutError = ErrorText(Error);
			return false;
		}
	}
	OutError = "no free folder name was found";
	return false;
}
} // namespace ZevWeftaCore

#endif
