// Copyright ZEV. All Rights Reserved.

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ZevWeftaProgramTests
{
/**
 * A program started by a test, its standard output and error read line by line through one pipe.
 * Every wait is bounded; the destructor kills the program if it still runs.
 */
class FChildProcess
{
public:
	FChildProcess(const std::string& Program, const std::vector<std::string>& Arguments);
	~FChildProcess();

	FChildProcess(const FChildProcess&) = delete;
	FChildProcess& operator=(const FChildProcess&) = delete;

	bool IsStarted() const { return processId > 0; }

	/** The next line the program wrote, or nothing when it wrote none in time (or ended). */
	std::optional<std::string> ReadLine(std::chrono::milliseconds Timeout);

	/** Reads until a line contains Text; that line, or nothing after the time-out. */
	std::optional<std::string> WaitForLineContaining(const std::string& Text, std::chrono::milliseconds Timeout);

	/** Its exit code once it ended (-signal when a signal ended it), or nothing after the time-out. */
	std::optional<int> WaitForExit(std::chrono::milliseconds Timeout);

	void Signal(int SignalNumber);

	/** Everything read so far (after WaitForExit: everything it wrote), for checks and failure messages. */
	const std::string& GetOutput() const { return output; }

private:
	bool readMore(std::chrono::steady_clock::time_point Deadline);

	pid_t processId = -1;
	int outputDescriptor = -1;
	std::string pending;
	std::string output;
	std::optional<int> exitCode;
};
} // namespace ZevWeftaProgramTests
