#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace ZevEcalTest
{
/**
 * A child program with pipes to its standard input and output. Reads wait at most until a
 * deadline. The destructor kills the child if it still runs and always reaps it.
 */
class FChildProcess
{
public:
	explicit FChildProcess(const std::vector<std::string>& Arguments);
	~FChildProcess();

	FChildProcess(const FChildProcess&) = delete;
	FChildProcess& operator=(const FChildProcess&) = delete;

	bool IsStarted() const { return ProcessId > 0; }
	pid_t GetProcessId() const { return ProcessId; }

	/** The next line of output, or nothing when the child closed its output or time ran out. */
	std::optional<std::string> ReadLine(std::chrono::milliseconds Timeout);

	/** Reads lines until one starts with Prefix; returns that line. */
	std::optional<std::string> WaitForLine(const std::string& Prefix, std::chrono::milliseconds Timeout);

	bool WriteLine(const std::string& Line);

	/** Closes the child's input; the peer program ends on that. */
	void CloseInput();

	/** Sends the signal and reaps the child. */
	void KillAndReap(int Signal);

	/** Waits for the child to end by itself; its exit status, or nothing on time-out. */
	std::optional<int> WaitForExit(std::chrono::milliseconds Timeout);

private:
	pid_t ProcessId = -1;
	int InputDescriptor = -1;
	int OutputDescriptor = -1;
	std::string Pending;
	bool bReaped = false;
};
} // namespace ZevEcalTest
