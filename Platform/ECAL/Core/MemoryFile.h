#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZevEcal
{
/**
 * Large samples travel through memory files: the publisher writes the sample once into a file of
 * its own in the memory-file folder, announces it over its connection, and each subscriber maps
 * it read-only, hands it to its callback in place and acknowledges.
 *
 * A memory file is named "<publisher id as 16 hex>-<16 random hex>.shm": the subscriber takes
 * only a file of the publisher that announced it, and nobody can create the name in advance.
 */
struct FMemoryFileName
{
	uint64_t PublisherId = 0;
	uint64_t Random = 0;

	std::string FileName() const;
	/** Nothing for a name that is no memory file's (among them any name with a slash). */
	static std::optional<FMemoryFileName> Parse(std::string_view FileName);

	pid_t ProcessId() const { return static_cast<pid_t>(PublisherId >> 32); }
};

/**
 * The folder of the memory files that go with a rendezvous folder: on the shared-memory file
 * system when there is one (its pages never go to a disk), named after the user and, for a folder
 * other than the default, after the rendezvous folder too; otherwise the rendezvous folder itself.
 */
std::string GetMemoryFileFolder(const std::string& RendezvousFolder);

/** GetMemoryFileFolder, created with 0700 and checked as the rendezvous folder is. */
std::optional<std::string> OpenMemoryFileFolder(const std::string& RendezvousFolder, std::string& OutError);

/** Removes the memory files of dead processes, and those of this process when bOwnToo. */
void RemoveStaleMemoryFiles(const std::string& Folder, bool bOwnToo);

/** A publisher's memory file, kept mapped for writing from one sample to the next. */
class FPublisherMemoryFile
{
public:
	FPublisherMemoryFile(std::string Folder, uint64_t PublisherId);
	~FPublisherMemoryFile();

	FPublisherMemoryFile(const FPublisherMemoryFile&) = delete;
	FPublisherMemoryFile& operator=(const FPublisherMemoryFile&) = delete;

	/**
	 * Memory for a sample of Size bytes: the file kept from earlier samples when it is large
	 * enough, otherwise a new one (the old one is removed). Null when no file can be made.
	 */
	char* Provide(size_t Size, std::string& OutError);

	/** Removes the file unless it holds at most MaxKeptBytes. */
	void TrimTo(size_t MaxKeptBytes);

	/** Removes the file. */
	void Release();

	const std::string& GetFileName() const { return FileName; }
	size_t GetCapacity() const { return Capacity; }

private:
	const std::string Folder;
	const uint64_t PublisherId;
	std::string FileName;
	char* Mapping = nullptr;
	size_t Capacity = 0;
};

/** A memory file mapped read-only by a subscriber for one sample. */
class FMappedMemoryFile
{
public:
	/**
	 * Maps Size bytes of the file FileName in Folder that the publisher PublisherId announced. Only
	 * a regular file of this user, reached without following a link, named as that publisher's
	 * file and holding at least Size bytes is mapped; otherwise OutError says why.
	 */
	bool Open(
		const std::string& Folder, std::string_view FileName, uint64_t PublisherId, size_t Size, std::string& OutError);

	FMappedMemoryFile() = default;
	~FMappedMemoryFile();
	FMappedMemoryFile(const FMappedMemoryFile&) = delete;
	FMappedMemoryFile& operator=(const FMappedMemoryFile&) = delete;

	const char* Data() const { return Mapping; }
	size_t Size() const { return MappedSize; }

private:
	char* Mapping = nullptr;
	size_t MappedSize = 0;
};
} // namespace ZevEcal
