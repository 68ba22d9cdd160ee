// Copyright ZEV. All Rights Reserved.

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace ZevTestSupport
{
/** Where a child's standard error goes. */
enum class EChildErrors
{
	/** Into the same pipe as its standard output: one stream of lines, as a terminal shows it. */
	IntoOutput,
	/** To the test's own standard error, so that output lines are the child's protocol alone. */
	ToTestErrors,
};

/**
 * A program started by a test, with a pipe to its standard input and one from its standard output.
 * Every wait is bounded. The destructor kills the program if it still runs and always reaps it.
 */
class FChildProcess
{
public:
	FChildProcess(const std::string& Program, const std::vector<std::string>& Arguments,
		EChildErrors Errors = EChildErrors::IntoOutput);
	~FChildProcess();

	FChildProcess(const FChildProcess&) = delete;
	FChildProcess& operator=(const FChildProcess&) = delete;

	bool IsStarted() const { return processId > 0; }
	pid_t GetProcessId() const { return processId; }

	/** The next line the program wrote, or nothing when it wrote none in time (or ended). */
	std::optional<std::string> ReadLine(std::chrono::milliseconds Timeout);

	/** Reads until a line contains Text; that line, or nothing after the time-out. */
	std::optional<std::string> WaitForLineContaining(const std::string& Text, std::chrono::milliseconds Timeout);

	/** Writes Text and a line end to the program's input. */
	bool WriteLine(const std::string& Text);

	/** Closes the program's input, which a program reading it sees as its end. */
	void CloseInput();

	/** Its exit code once it ended (-signal when a signal ended it), or nothing after the time-out. */
	std::optional<int> WaitForExit(std::chrono::milliseconds Timeout);

	/** Sends the signal; the program may still run afterwards. */
	void Signal(int SignalNumber);

	/** Sends the signal and waits, without a bound, until the program has ended. */
	void KillAndReap(int SignalNumber);

	/** Everything read so far (after WaitForExit: everything it wrote), for checks and failure messages. */
	const std::string& GetOutput() const { return output; }

private:
	bool readMore(std::chrono::steady_clock::time_point Deadline);
	void reap(int Options);

	pid_t processId = -1;
	int inputDescriptor = -1;
	int outputDescriptor = -1;
	std::string pending;
	std::string output;
	std::optional<int> exitCode;
};
} // namespace ZevTestSupport
