// Copyright ZEV. All Rights Reserved.

#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace ZevWeftaCore
{
/**
 * The private folders of the temporary files an endpoint has sent. Every oversized send writes its
 * file into a fresh folder of its own, which only this user may enter: no send overwrites the file
 * of another that the receiver has not read yet, and nobody can plant a link at the file's name.
 * The receiver deletes the file; its folder goes once it is empty, swept on later sends and when
 * the endpoint closes. A file that is never read stays, with its folder, for the receiver.
 */
class SentFileFolders
{
public:
	SentFileFolders() = default;
	SentFileFolders(const SentFileFolders&) = delete;
	SentFileFolders& operator=(const SentFileFolders&) = delete;

	/** Creates a new private folder inside Parent. False with a reason when it cannot. */
	bool Create(const std::filesystem::path& Parent, std::filesystem::path& OutFolder, std::string& OutError);

	/**
	 * Records a folder for the sweep once its file is complete: an empty folder would be swept,
	 * and another thread's send may sweep at any time.
	 */
	void Record(const std::filesystem::path& Folder);

	/** Removes a folder whose file was never sent, with whatever it holds, and forgets it. */
	void Discard(const std::filesystem::path& Folder);

	/** Removes every recorded folder that is empty again, and forgets those that are gone. */
	void Sweep();

private:
	std::mutex mutex;
	std::vector<std::filesystem::path> folders;
};
} // namespace ZevWeftaCore
