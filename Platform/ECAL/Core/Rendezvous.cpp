/*
 * Names and prepares the per-user rendezvous folder where publishers leave Unix-domain socket
 * files. It also encodes and parses those file names and removes the files of processes that have
 * gone. OpenRendezvousFolder picks the path, checks that it fits a socket address and hands it to
 * EnsurePrivateFolder. Endpoint names carry the owning pid, which RemoveStaleEndpoints tests with
 * IsProcessAlive.
 */
#include "Rendezvous.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace ZevEcal
{
namespace
{
constexpr std::string_view EndpointSuffix = ".pub";
// "<16 hex>-<pid>-<serial>.pub" at its longest.
constexpr size_t MaxEndpointFileNameLength = 16 + 1 + 10 + 1 + 10 + 4;

template <typename T>
bool ParseNumber(std::string_view Text, T& OutValue, int Base)
{
	const char* End = Text.data() + Text.size();
	const auto [Pointer, Error] = std::from_chars(Text.data(), End, OutValue, Base);
	// An empty field fails here, and the end-pointer test refuses any trailing characters.
	return !Text.empty() && Error == std::errc() && Pointer == End;
}

std::string ErrnoText(int Error)
{
	return std::strerror(Error);
}

} // namespace

bool EnsurePrivateFolder(const std::string& Folder, const std::string& What, std::string& OutError)
{
	// An existing folder is accepted at this step and judged by the checks that follow.
	if (::mkdir(Folder.c_str(), 0700) != 0 && errno != EEXIST)
	{
		OutError = "cannot create the " + What + " " + Folder + ": " + ErrnoText(errno);
		return false;
	}
	struct stat Status = {};
	// lstat rather than stat, so a symbolic link to a directory is refused as not a directory.
	if (::lstat(Folder.c_str(), &Status) != 0)
	{
		OutError = "cannot inspect the " + What + " " + Folder + ": " + ErrnoText(errno);
		return false;
	}
	if (!S_ISDIR(Status.st_mode))
	{
		OutError = "the " + What + " " + Folder + " is not a directory";
		return false;
	}
	if (Status.st_uid != ::geteuid())
	{
		OutError = "the " + What + " " + Folder + " belongs to another user";
		return false;
	}
	// Any group or other permission bit refuses the folder: 0700 passes, 0750 does not.
	if ((Status.st_mode & 0077) != 0)
	{
		OutError = "the " + What + " " + Folder + " is open to other users (it must be 0700)";
		return false;
	}
	return true;
}

std::string FEndpointName::FileName() const
{
	char Buffer[64];
	// The longest name is 42 characters, well within the 64-byte buffer.
	const int Length = std::snprintf(Buffer, sizeof(Buffer), "%016llx-%d-%u%s",
		static_cast<unsigned long long>(TopicHash), static_cast<int>(ProcessId), Serial, EndpointSuffix.data());
	return std::string(Buffer, static_cast<size_t>(Length));
}

std::optional<FEndpointName> FEndpointName::Parse(std::string_view FileName)
{
	if (FileName.size() <= EndpointSuffix.size() ||
		FileName.substr(FileName.size() - EndpointSuffix.size()) != EndpointSuffix)
	{
		return std::nullopt;
	}
	const std::string_view Stem = FileName.substr(0, FileName.size() - EndpointSuffix.size());
	const size_t FirstDash = Stem.find('-');
	// Without a first dash, the search starts at 0 only to keep the offset valid; the FirstDash
	// test refuses the name anyway.
	const size_t SecondDash = Stem.find('-', FirstDash == std::string_view::npos ? 0 : FirstDash + 1);
	if (FirstDash != 16 || SecondDash == std::string_view::npos)
	{
		return std::nullopt;
	}
	FEndpointName Name;
	int ProcessId = 0;
	// Example: "0123456789abcdef-4242-3.pub" gives pid 4242 and serial 3. A minus sign in the pid
	// parses, but ProcessId <= 0 refuses it.
	if (!ParseNumber(Stem.substr(0, FirstDash), Name.TopicHash, 16) ||
		!ParseNumber(Stem.substr(FirstDash + 1, SecondDash - FirstDash - 1), ProcessId, 10) ||
		!ParseNumber(Stem.substr(SecondDash + 1), Name.Serial, 10) || ProcessId <= 0)
	{
		return std::nullopt;
	}
	Name.ProcessId = static_cast<pid_t>(ProcessId);
	return Name;
}

uint64_t HashTopic(std::string_view TopicName)
{
	// FNV-1a; samples also carry the full topic name, so a collision costs a connection, not data.
	uint64_t Hash = 14695981039346656037ull;
	for (const char Character : TopicName)
	{
		Hash ^= static_cast<unsigned char>(Character);
		Hash *= 1099511628211ull;
	}
	return Hash;
}

bool IsProcessAlive(pid_t ProcessId)
{
	// Signal 0 only probes. EPERM, a live process of another user, also counts as alive.
	return ::kill(ProcessId, 0) == 0 || errno != ESRCH;
}

size_t MaxSocketPathLength()
{
	return sizeof(sockaddr_un::sun_path) - 1;
}

std::string DefaultRendezvousFolder()
{
	return "/tmp/zevwefta-ecal-" + std::to_string(::geteuid());
}

std::optional<std::string> OpenRendezvousFolder(std::string& OutError)
{
	// The folder follows the user, not the login's environment: every process of the user meets
	// there, whatever its XDG_RUNTIME_DIR. Only the stand-in's own variable moves it.
	std::string Folder = DefaultRendezvousFolder();
	if (const char* Override = std::getenv(RendezvousFolderVariable))
	{
		Folder = Override;
		if (Folder.empty() || Folder.front() != '/')
		{
			OutError = std::string(RendezvousFolderVariable) + " must be an absolute path, not \"" + Folder + "\"";
			return std::nullopt;
		}
		// Trailing slashes go so that joined paths have no double slash; a lone "/" is kept.
		while (Folder.size() > 1 && Folder.back() == '/')
		{
			Folder.pop_back();
		}
	}
	// Example: "/tmp/zevwefta-ecal-1000" is 23 characters, and 23 + 1 + 42 = 66 stays within
	// Linux's 107.
	if (Folder.size() + 1 + MaxEndpointFileNameLength > MaxSocketPathLength())
	{
		OutError = "the rendezvous folder " + Folder + " is too long for socket paths";
		return std::nullopt;
	}
	if (!EnsurePrivateFolder(Folder, "rendezvous folder", OutError))
	{
		return std::nullopt;
	}
	return Folder;
}

void RemoveStaleEndpoints(const std::string& Folder, bool bOwnToo)
{
	DIR* Directory = ::opendir(Folder.c_str());
	if (Directory == nullptr)
	{
		return;
	}
	const pid_t OwnProcessId = ::getpid();
	while (const dirent* Entry = ::readdir(Directory))
	{
		const std::optional<FEndpointName> Name = FEndpointName::Parse(Entry->d_name);
		// Entries that are not endpoint names, such as "." and "..", are left alone because Parse
		// yields nothing for them.
		if (Name && ((bOwnToo && Name->ProcessId == OwnProcessId) || !IsProcessAlive(Name->ProcessId)))
		{
			::unlink((Folder + "/" + Entry->d_name).c_str());
		}
	}
	::closedir(Directory);
}
} // namespace ZevEcal
