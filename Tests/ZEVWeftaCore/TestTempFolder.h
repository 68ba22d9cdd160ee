// Copyright ZEV. All Rights Reserved.

#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace ZevWeftaCoreTests
{
/** A fresh folder of the test's own, removed with everything in it. */
class FTestTempFolder
{
public:
	FTestTempFolder()
	{
		std::string Pattern = (std::filesystem::temp_directory_path() / "zevwefta-test-XXXXXX").string();
		if (::mkdtemp(Pattern.data()) == nullptr)
		{
			throw std::runtime_error("mkdtemp failed");
		}
		path = Pattern;
	}
	~FTestTempFolder()
	{
		std::error_code Ignored;
		std::filesystem::remove_all(path, Ignored);
	}

	FTestTempFolder(const FTestTempFolder&) = delete;
	FTestTempFolder& operator=(const FTestTempFolder&) = delete;

	const std::filesystem::path& Path() const { return path; }

	std::filesystem::path WriteFile(const std::string& Name, const std::string& Bytes) const
	{
		const std::filesystem::path File = path / Name;
		std::ofstream(File, std::ios::binary | std::ios::trunc) << Bytes;
		return File;
	}

	/** Every entry below the folder that is not a folder itself. */
	std::vector<std::filesystem::path> FilesBelow() const
	{
		std::vector<std::filesystem::path> Files;
		for (const auto& Entry : std::filesystem::recursive_directory_iterator(path))
		{
			if (!Entry.is_directory())
			{
				Files.push_back(Entry.path());
			}
		}
		return Files;
	}

private:
	std::filesystem::path path;
};
} // namespace ZevWeftaCoreTests
