// Copyright ZEV. All Rights Reserved.

#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so the child inherits the test's environment.
extern char** environ;

namespace ZevTestSupport
{
FChildProcess::FChildProcess(const std::string& Program, const std::vector<std::string>& Arguments, EChildErrors Errors)
{
	int InputPipe[2];
	int OutputPipe[2];
	// O_CLOEXEC keeps these pipe ends out of any other program started later. The dup2 copies onto
	// standard input, output and error do not carry the flag, so the child keeps only those.
	if (::pipe2(InputPipe, O_CLOEXEC) != 0)
	{
		return;
	}
	if (::pipe2(OutputPipe, O_CLOEXEC) != 0)
	{
		::close(InputPipe[0]);
		::close(InputPipe[1]);
		return;
	}
	posix_spawn_file_actions_t Actions;
	posix_spawn_file_actions_init(&Actions);
	posix_spawn_file_actions_adddup2(&Actions, InputPipe[0], STDIN_FILENO);
	posix_spawn_file_actions_adddup2(&Actions, OutputPipe[1], STDOUT_FILENO);
	if (Errors == EChildErrors::IntoOutput)
	{
		posix_spawn_file_actions_adddup2(&Actions, OutputPipe[1], STDERR_FILENO);
	}

	// Line owns the strings that Argv points into, and it must outlive the posix_spawn call.
	// Argv[0] is the program path itself.
	std::vector<std::string> Line{Program};
	Line.insert(Line.end(), Arguments.begin(), Arguments.end());
	std::vector<char*> Argv;
	for (std::string& Argument : Line)
	{
		Argv.push_back(Argument.data());
	}
	Argv.push_back(nullptr);

	pid_t Child = -1;
	// posix_spawn takes the path as given and does not search PATH.
	const int Result = ::posix_spawn(&Child, Program.c_str(), &Actions, nullptr, Argv.data(), environ);
	posix_spawn_file_actions_destroy(&Actions);
	::close(InputPipe[0]);
	::close(OutputPipe[1]);
	// On failure processId stays -1. IsStarted is then false, WaitForExit returns nothing at once,
	// and reads fail at once.
	if (Result != 0)
	{
		::close(InputPipe[1]);
		::close(OutputPipe[0]);
		return;
	}
	processId = Child;
	inputDescriptor = InputPipe[1];
	outputDescriptor = OutputPipe[0];
}

FChildProcess::~FChildProcess()
{
	KillAndReap(SIGKILL);
	CloseInput();
	if (outputDescriptor >= 0)
	{
		::close(outputDescriptor);
	}
}

// Returns true when bytes were appended, and also when poll was interrupted so the caller retries.
// Returns false on time-out, error or end of file.
bool FChildProcess::readMore(std::chrono::steady_clock::time_point Deadline)
{
	if (outputDescriptor < 0)
	{
		return false;
	}
	const auto Left =
		std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
	if (Left.count() <= 0)
	{
		return false;
	}
	pollfd Poll{outputDescriptor, POLLIN, 0};
	const int Ready = ::poll(&Poll, 1, static_cast<int>(Left.count()));
	if (Ready <= 0)
	{
		return Ready < 0 && errno == EINTR;
	}
	char Buffer[4096];
	const ssize_t Read = ::read(outputDescriptor, Buffer, sizeof(Buffer));
	// 0 is end of file. The descriptor is closed, and every later call returns false immediately.
	if (Read <= 0)
	{
		::close(outputDescriptor);
		outputDescriptor = -1;
		return false;
	}
	// pending is consumed by ReadLine, while output keeps everything for GetOutput.
	pending.append(Buffer, std::size_t(Read));
	output.append(Buffer, std::size_t(Read));
	return true;
}

// A line is returned without its '\n'. A last piece with no line end is never returned, though it
// stays in the output.
std::optional<std::string> FChildProcess::ReadLine(std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	while (true)
	{
		const std::size_t End = pending.find('\n');
		if (End != std::string::npos)
		{
			std::string Line = pending.substr(0, End);
			pending.erase(0, End + 1);
			return Line;
		}
		if (!readMore(Deadline))
		{
			return std::nullopt;
		}
	}
}

std::optional<std::string> FChildProcess::WaitForLineContaining(
	const std::string& Text, std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	while (true)
	{
		const auto Left =
			std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
		if (Left.count() <= 0)
		{
			return std::nullopt;
		}
		const std::optional<std::string> Line = ReadLine(Left);
		if (!Line)
		{
			return std::nullopt;
		}
		// Non-matching lines are consumed and dropped from pending; they remain in the output.
		if (Line->find(Text) != std::string::npos)
		{
			return Line;
		}
	}
}

bool FChildProcess::WriteLine(const std::string& Text)
{
	const std::string Line = Text + "\n";
	// A single write; a partial write counts as failure.
	return inputDescriptor >= 0 && ::write(inputDescriptor, Line.data(), Line.size()) == ssize_t(Line.size());
}

void FChildProcess::CloseInput()
{
	if (inputDescriptor >= 0)
	{
		::close(inputDescriptor);
		inputDescriptor = -1;
	}
}

void FChildProcess::reap(int Options)
{
	int Status = 0;
	pid_t Done = -1;
	// Retries only on EINTR. With WNOHANG, waitpid returns 0 while the child still runs, so
	// exitCode stays empty.
	while ((Done = ::waitpid(processId, &Status, Options)) < 0 && errno == EINTR)
	{
	}
	if (Done == processId)
	{
		// A process killed by SIGKILL, signal 9, gives -9.
		exitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -WTERMSIG(Status);
	}
}

std::optional<int> FChildProcess::WaitForExit(std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	while (!exitCode && processId > 0)
	{
		// The child is reaped before the deadline is checked, so a child that has just ended is
		// still reported.
		reap(WNOHANG);
		if (exitCode)
		{
			// Collect what it wrote last; a grandchild holding the pipe open ends this too.
			const auto DrainDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
			while (readMore(DrainDeadline))
			{
			}
			break;
		}
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			return std::nullopt;
		}
		// Keep the pipe drained so a chatty program never blocks on a full pipe.
		if (!readMore(std::chrono::steady_clock::now() + std::chrono::milliseconds(10)))
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
	}
	return exitCode;
}

void FChildProcess::Signal(int SignalNumber)
{
	if (processId > 0 && !exitCode)
	{
		::kill(processId, SignalNumber);
	}
}

void FChildProcess::KillAndReap(int SignalNumber)
{
	if (processId > 0 && !exitCode)
	{
		::kill(processId, SignalNumber);
		// Waits without a bound, relying on the signal to end the child.
		reap(0);
	}
}
} // namespace ZevTestSupport
