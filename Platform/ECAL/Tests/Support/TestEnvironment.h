#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <sys/types.h>

namespace ZevEcalTest
{
/**
 * Points ZEV_ECAL_RENDEZVOUS_DIR at a fresh temporary folder for the life of the object, so that a
 * test (and the children it starts) rendezvous apart from everything else on the machine.
 */
class FScopedRuntimeDirectory
{
public:
	FScopedRuntimeDirectory();
	~FScopedRuntimeDirectory();

	FScopedRuntimeDirectory(const FScopedRuntimeDirectory&) = delete;
	FScopedRuntimeDirectory& operator=(const FScopedRuntimeDirectory&) = delete;

	const std::string& GetPath() const { return Path; }
	/** The rendezvous folder the middleware is given; not created until Initialize. */
	std::string GetRendezvousFolder() const { return Path + "/rendezvous"; }

private:
	std::string Path;
	std::optional<std::string> PreviousValue;
};

/** Polls the condition until it holds or the time-out passes; its last result. */
bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout);

/**
 * Stops a child process with SIGSTOP and waits until every one of its threads has stopped; false
 * when that is not reported within the time-out. kill returns as soon as the signal is queued,
 * while the child's threads go on until each is scheduled and stops: on a busy machine long
 * enough to receive and answer a sample sent right after.
 */
bool StopChildProcess(pid_t ProcessId, std::chrono::milliseconds Timeout);

/** A topic name no other test or process uses. */
std::string UniqueTopic(const std::string& Stem);
} // namespace ZevEcalTest
