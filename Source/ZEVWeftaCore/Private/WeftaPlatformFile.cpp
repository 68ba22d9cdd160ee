// Copyright ZEV. All Rights Reserved.

// What every platform shares; the file operations themselves are in the platform's own file.

#include "WeftaPlatformFile.h"

#include <utility>

namespace ZevWeftaCore
{
PlatformFile::~PlatformFile()
{
	closeQuietly();
}

PlatformFile::PlatformFile(PlatformFile&& Other) noexcept
	: handle(std::exchange(Other.handle, InvalidHandle))
	, folderHandle(std::exchange(Other.folderHandle, InvalidHandle))
	, identity(Other.identity)
{
}

PlatformFile& PlatformFile::operator=(PlatformFile&& Other) noexcept
{
	if (this != &Other)
	{
		closeQuietly();
		handle = std::exchange(Other.handle, InvalidHandle);
		folderHandle = std::exchange(Other.folderHandle, InvalidHandle);
		identity = Other.identity;
	}
	return *this;
}
} // namespace ZevWeftaCore
