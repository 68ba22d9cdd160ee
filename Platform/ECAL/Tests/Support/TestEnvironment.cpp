#include "TestEnvironment.h"

#include "../../Core/MemoryFile.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace ZevEcalTest
{
namespace
{
constexpr const char* RendezvousVariable = "ZEV_ECAL_RENDEZVOUS_DIR";
} // namespace

FScopedRuntimeDirectory::FScopedRuntimeDirectory()
{
	char Template[] = "/tmp/zev-ecal-test-XXXXXX";
	if (::mkdtemp(Template) == nullptr)
	{
		throw std::runtime_error("cannot create a temporary folder");
	}
	Path = Template;
	if (const char* Previous = std::getenv(RendezvousVariable))
	{
		PreviousValue = Previous;
	}
	::setenv(RendezvousVariable, GetRendezvousFolder().c_str(), 1);
}

FScopedRuntimeDirectory::~FScopedRuntimeDirectory()
{
	if (PreviousValue)
	{
		::setenv(RendezvousVariable, PreviousValue->c_str(), 1);
	}
	else
	{
		::unsetenv(RendezvousVariable);
	}
	std::error_code Ignored;
	// Peers that were killed leave the memory-file folder of this rendezvous behind.
	const std::string MemoryFolder = ZevEcal::GetMemoryFileFolder(GetRendezvousFolder());
	if (MemoryFolder != GetRendezvousFolder())
	{
		std::filesystem::remove_all(MemoryFolder, Ignored);
	}
	std::filesystem::remove_all(Path, Ignored);
}

bool WaitUntil(const std::function<bool()>& Condition, std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	while (!Condition())
	{
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			return Condition();
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	return true;
}

bool StopChildProcess(pid_t ProcessId, std::chrono::milliseconds Timeout)
{
	if (::kill(ProcessId, SIGSTOP) != 0)
	{
		return false;
	}
	// The stop is reported to the parent once the last thread has stopped. Without WEXITED an
	// exit is neither reported nor consumed here, so the child's owner still reaps it.
	return WaitUntil(
		[ProcessId] {
		siginfo_t Info = {};
		return ::waitid(P_PID, static_cast<id_t>(ProcessId), &Info, WSTOPPED | WNOHANG) == 0 &&
			Info.si_pid == ProcessId && Info.si_code == CLD_STOPPED;
		},
		Timeout);
}

std::string UniqueTopic(const std::string& Stem)
{
	static std::atomic<int> Counter = 0;
	return Stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter);
}
} // namespace ZevEcalTest
