#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ZevEcal
{
/**
 * A publisher's endpoint in the rendezvous folder: a Unix-domain socket file named after the
 * topic's hash, the owning process and a per-process serial, "<hash>-<pid>-<serial>.pub".
 */
struct FEndpointName
{
	uint64_t TopicHash = 0;
	pid_t ProcessId = 0;
	uint32_t Serial = 0;

	std::string FileName() const;
	static std::optional<FEndpointName> Parse(std::string_view FileName);

	/** The identifier that the publisher's samples carry; unique among live publishers. */
	uint64_t PublisherId() const { return (static_cast<uint64_t>(static_cast<uint32_t>(ProcessId)) << 32) | Serial; }
};

uint64_t HashTopic(std::string_view TopicName);

/** False only when the process is known to be gone. */
bool IsProcessAlive(pid_t ProcessId);

/** Names the rendezvous folder instead of the per-user default; an absolute path. */
constexpr const char* RendezvousFolderVariable = "ZEV_ECAL_RENDEZVOUS_DIR";

/** "/tmp/zevwefta-ecal-<uid>": the rendezvous folder unless ZEV_ECAL_RENDEZVOUS_DIR names another. */
std::string DefaultRendezvousFolder();

/**
 * Finds or creates the per-user rendezvous folder: "/tmp/zevwefta-ecal-<uid>", or the folder that
 * ZEV_ECAL_RENDEZVOUS_DIR names. The folder must be a real directory owned by this user with
 * owner-only permissions; anything else is refused.
 */
std::optional<std::string> OpenRendezvousFolder(std::string& OutError);

/**
 * Creates the folder (0700) if missing and checks that it is a real directory of this user that no
 * one else may use; What names the folder in OutError.
 */
bool EnsurePrivateFolder(const std::string& Folder, const std::string& What, std::string& OutError);

/** Removes the endpoint files of dead processes, and those of this process when bOwnToo. */
void RemoveStaleEndpoints(const std::string& Folder, bool bOwnToo);

/** Longest socket path the platform accepts (sun_path without its terminator). */
size_t MaxSocketPathLength();
} // namespace ZevEcal
