#include "MemoryFile.h"

#include "Rendezvous.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <random>

namespace ZevEcal
{
namespace
{
constexpr std::string_view MemoryFileSuffix = ".shm";
constexpr const char* SharedMemoryRoot = "/dev/shm";
constexpr size_t HexDigits = 16;
#ifdef MADV_POPULATE_WRITE
constexpr int PopulateWriteAdvice = MADV_POPULATE_WRITE;
#else
constexpr int PopulateWriteAdvice = 23;
#endif

bool ParseHex(std::string_view Text, uint64_t& OutValue)
{
	const char* End = Text.data() + Text.size();
	const auto [Pointer, Error] = std::from_chars(Text.data(), End, OutValue, 16);
	return Text.size() == HexDigits && Error == std::errc() && Pointer == End;
}

std::string ToHex(uint64_t Value)
{
	char Buffer[HexDigits + 1];
	std::snprintf(Buffer, sizeof(Buffer), "%016llx", static_cast<unsigned long long>(Value));
	return std::string(Buffer, HexDigits);
}

uint64_t RandomNumber()
{
	uint64_t Value = 0;
	if (::getrandom(&Value, sizeof(Value), 0) != static_cast<ssize_t>(sizeof(Value)))
	{
		std::random_device Device;
		Value = (static_cast<uint64_t>(Device()) << 32) ^ Device();
	}
	return Value;
}

bool IsDirectory(const char* Path)
{
	struct stat Status = {};
	return ::stat(Path, &Status) == 0 && S_ISDIR(Status.st_mode);
}

std::string ErrnoText()
{
	return std::strerror(errno);
}
} // namespace

std::string FMemoryFileName::FileName() const
{
	return ToHex(PublisherId) + "-" + ToHex(Random) + std::string(MemoryFileSuffix);
}

std::optional<FMemoryFileName> FMemoryFileName::Parse(std::string_view FileName)
{
	if (FileName.size() != 2 * HexDigits + 1 + MemoryFileSuffix.size() || FileName[HexDigits] != '-' ||
		FileName.substr(2 * HexDigits + 1) != MemoryFileSuffix)
	{
		return std::nullopt;
	}
	FMemoryFileName Name;
	if (!ParseHex(FileName.substr(0, HexDigits), Name.PublisherId) ||
		!ParseHex(FileName.substr(HexDigits + 1, HexDigits), Name.Random) || Name.ProcessId() <= 0)
	{
		return std::nullopt;
	}
	return Name;
}

std::string GetMemoryFileFolder(const std::string& RendezvousFolder)
{
	if (!IsDirectory(SharedMemoryRoot))
	{
		return RendezvousFolder;
	}
	std::string Folder = std::string(SharedMemoryRoot) + "/zevwefta-ecal-" + std::to_string(::geteuid());
	if (RendezvousFolder != DefaultRendezvousFolder())
	{
		// Processes that rendezvous apart keep their memory files apart too.
		Folder += "-" + ToHex(HashTopic(RendezvousFolder));
	}
	return Folder;
}

std::optional<std::string> OpenMemoryFileFolder(const std::string& RendezvousFolder, std::string& OutError)
{
	const std::string Folder = GetMemoryFileFolder(RendezvousFolder);
	if (Folder != RendezvousFolder && !EnsurePrivateFolder(Folder, "memory-file folder", OutError))
	{
		return std::nullopt;
	}
	return Folder;
}

void RemoveStaleMemoryFiles(const std::string& Folder, bool bOwnToo)
{
	DIR* Directory = ::opendir(Folder.c_str());
	if (Directory == nullptr)
	{
		return;
	}
	const pid_t OwnProcessId = ::getpid();
	while (const dirent* Entry = ::readdir(Directory))
	{
		const std::optional<FMemoryFileName> Name = FMemoryFileName::Parse(Entry->d_name);
		if (Name && ((bOwnToo && Name->ProcessId() == OwnProcessId) || !IsProcessAlive(Name->ProcessId())))
		{
			::unlink((Folder + "/" + Entry->d_name).c_str());
		}
	}
	::closedir(Directory);
}

FPublisherMemoryFile::FPublisherMemoryFile(std::string InFolder, uint64_t InPublisherId)
	: Folder(std::move(InFolder))
	, PublisherId(InPublisherId)
{
}

FPublisherMemoryFile::~FPublisherMemoryFile()
{
	Release();
}

char* FPublisherMemoryFile::Provide(size_t Size, std::string& OutError)
{
	if (Mapping != nullptr && Capacity >= Size)
	{
		return Mapping;
	}
	// Grown by a new file: a subscriber may still hold the old one mapped, and a file that shrank
	// or grew under its mapping would fault or show it bytes it was not told about.
	Release();
	// The folder goes when its last user finalises while empty; a later user brings it back.
	if (!EnsurePrivateFolder(Folder, "memory-file folder", OutError))
	{
		return nullptr;
	}
	const std::string NewName = FMemoryFileName{PublisherId, RandomNumber()}.FileName();
	const std::string Path = Folder + "/" + NewName;
	const int Descriptor = ::open(Path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (Descriptor < 0)
	{
		OutError = "cannot create the memory file " + Path + ": " + ErrnoText();
		return nullptr;
	}
	// Reserves the pages now, so that running out of memory fails here and not as a fault later.
	const int AllocateError = Size > 0 ? ::posix_fallocate(Descriptor, 0, static_cast<off_t>(Size)) : 0;
	void* NewMapping = MAP_FAILED;
	if (AllocateError == 0)
	{
		NewMapping = ::mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_SHARED, Descriptor, 0);
	}
	const int MapError = errno;
	if (NewMapping != MAP_FAILED)
	{
		// Maps every page for writing in one call, far cheaper than a fault on each as the sample
		// is written (and cheaper than MAP_POPULATE on a shared mapping). Older kernels refuse
		// the advice; the pages then fault in as written.
		::madvise(NewMapping, Size, PopulateWriteAdvice);
	}
	::close(Descriptor);
	if (AllocateError != 0 || NewMapping == MAP_FAILED)
	{
		::unlink(Path.c_str());
		OutError = "cannot provide " + std::to_string(Size) + " bytes in the memory file " + Path + ": " +
			std::strerror(AllocateError != 0 ? AllocateError : MapError);
		return nullptr;
	}
	Mapping = static_cast<char*>(NewMapping);
	Capacity = Size;
	FileName = NewName;
	return Mapping;
}

void FPublisherMemoryFile::TrimTo(size_t MaxKeptBytes)
{
	if (Capacity > MaxKeptBytes)
	{
		Release();
	}
}

void FPublisherMemoryFile::Release()
{
	if (Mapping != nullptr)
	{
		::munmap(Mapping, Capacity);
		Mapping = nullptr;
	}
	if (!FileName.empty())
	{
		::unlink((Folder + "/" + FileName).c_str());
		FileName.clear();
	}
	Capacity = 0;
}

bool FMappedMemoryFile::Open(
	const std::string& Folder, std::string_view FileName, uint64_t PublisherId, size_t Size, std::string& OutError)
{
	const std::optional<FMemoryFileName> Name = FMemoryFileName::Parse(FileName);
	if (!Name || Name->PublisherId != PublisherId)
	{
		OutError = "the announced memory file \"" + std::string(FileName) + "\" is not its publisher's";
		return false;
	}
	const std::string Path = Folder + "/" + std::string(FileName);
	// Not following a link, and not waiting for a writer should the name be a FIFO.
	const int Descriptor = ::open(Path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
	if (Descriptor < 0)
	{
		OutError = "cannot open the memory file " + Path + ": " + ErrnoText();
		return false;
	}
	struct stat Status = {};
	std::string Problem;
	if (::fstat(Descriptor, &Status) != 0)
	{
		Problem = "cannot inspect it: " + ErrnoText();
	}
	else if (!S_ISREG(Status.st_mode))
	{
		Problem = "it is not a regular file";
	}
	else if (Status.st_uid != ::geteuid())
	{
		Problem = "it belongs to another user";
	}
	else if (static_cast<uint64_t>(Status.st_size) < Size)
	{
		Problem = "it holds " + std::to_string(Status.st_size) + " bytes, fewer than the " + std::to_string(Size) +
			" announced";
	}
	void* NewMapping = MAP_FAILED;
	if (Problem.empty() && Size > 0)
	{
		// Not populated: a read fault maps the neighbouring pages of the file too, which costs less
		// than populating the whole mapping up front.
		NewMapping = ::mmap(nullptr, Size, PROT_READ, MAP_SHARED, Descriptor, 0);
		if (NewMapping == MAP_FAILED)
		{
			Problem = "cannot map it: " + ErrnoText();
		}
	}
	::close(Descriptor);
	if (!Problem.empty())
	{
		OutError = "the memory file " + Path + " is refused: " + Problem;
		return false;
	}
	Mapping = Size > 0 ? static_cast<char*>(NewMapping) : nullptr;
	MappedSize = Size;
	return true;
}

FMappedMemoryFile::~FMappedMemoryFile()
{
	if (Mapping != nullptr)
	{
		::munmap(Mapping, MappedSize);
	}
}
} // namespace ZevEcal
