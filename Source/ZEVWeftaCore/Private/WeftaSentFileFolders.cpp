// Copyright ZEV. All Rights Reserved.

#include "WeftaSentFileFolders.h"

#include <algorithm>
#include <system_error>

#include "WeftaPlatformFile.h"

namespace ZevWeftaCore
{
namespace
{
constexpr const char* FolderNamePrefix = "wefta-";
} // namespace

bool SentFileFolders::Create(
	const std::filesystem::path& Parent, std::filesystem::path& OutFolder, std::string& OutError)
{
	return CreatePrivateFolder(Parent, FolderNamePrefix, OutFolder, OutError);
}

void SentFileFolders::Record(const std::filesystem::path& Folder)
{
	std::lock_guard<std::mutex> Lock(mutex);
	folders.push_back(Folder);
}

void SentFileFolders::Discard(const std::filesystem::path& Folder)
{
	std::error_code Ignored;
	std::filesystem::remove_all(Folder, Ignored);
	std::lock_guard<std::mutex> Lock(mutex);
	folders.erase(std::remove(folders.begin(), folders.end(), Folder), folders.end());
}

void SentFileFolders::Sweep()
{
	std::lock_guard<std::mutex> Lock(mutex);
	// remove deletes a folder only when it is empty; one that still holds its file reports an error
	// and stays recorded, one that is gone reports nothing.
	std::erase_if(folders, [](const std::filesystem::path& Folder) {
		std::error_code Error;
		const bool bRemoved = std::filesystem::remove(Folder, Error);
		return bRemoved || !Error;
	});
}
} // namespace ZevWeftaCore
