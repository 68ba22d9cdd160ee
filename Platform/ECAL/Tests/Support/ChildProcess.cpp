/*
 * Starts a program with posix_spawn, joining its standard input and output to two pipes, and keeps
 * the parent's ends: the write end of one and the read end of the other. ReadLine gathers bytes in
 * Pending and hands out one line at a time, and WaitForLine builds on it to skip lines. Both stop
 * at a deadline. WriteLine and CloseInput drive the child's input. KillAndReap and WaitForExit
 * both set bReaped, so the child is waited for at most once, and the destructor kills a child that
 * is still unreaped.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace ZevEcalTest
{
FChildProcess::FChildProcess(const std::vector<std::string>& Arguments)
{
	int InputPipe[2];
	int OutputPipe[2];
	// O_CLOEXEC keeps these pipe ends out of any other program that is spawned. The dup2 actions
	// below give the child copies on its standard input and output that stay open across exec.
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

	std::vector<char*> Argv;
	for (const std::string& Argument : Arguments)
	{
		Argv.push_back(const_cast<char*>(Argument.c_str()));
	}
	Argv.push_back(nullptr);
	pid_t NewProcessId = -1;
	// posix_spawn takes Argv[0] as a path and does no PATH search. The argument strings stay alive
	// in Arguments for the whole call.
	if (::posix_spawn(&NewProcessId, Argv[0], &Actions, nullptr, Argv.data(), environ) == 0)
	{
		ProcessId = NewProcessId;
	}
	posix_spawn_file_actions_destroy(&Actions);
	::close(InputPipe[0]);
	::close(OutputPipe[1]);
	InputDescriptor = InputPipe[1];
	OutputDescriptor = OutputPipe[0];
}

FChildProcess::~FChildProcess()
{
	if (ProcessId > 0 && !bReaped)
	{
		KillAndReap(SIGKILL);
	}
	CloseInput();
	if (OutputDescriptor >= 0)
	{
		::close(OutputDescriptor);
	}
}

// Lines already buffered in Pending are returned before any read. A partial last line stays in
// Pending until its newline arrives. End-of-file or a read error returns nothing.
std::optional<std::string> FChildProcess::ReadLine(std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	while (true)
	{
		const size_t NewLine = Pending.find('\n');
		if (NewLine != std::string::npos)
		{
			std::string Line = Pending.substr(0, NewLine);
			Pending.erase(0, NewLine + 1);
			return Line;
		}
		const auto Left =
			std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
		if (OutputDescriptor < 0 || Left.count() <= 0)
		{
			return std::nullopt;
		}
		pollfd Poll = {OutputDescriptor, POLLIN, 0};
		// An interrupted poll restarts the loop, which recomputes the time left from the fixed
		// deadline.
		const int Ready = ::poll(&Poll, 1, static_cast<int>(Left.count()));
		if (Ready < 0 && errno == EINTR)
		{
			continue;
		}
		if (Ready <= 0)
		{
			return std::nullopt;
		}
		char Buffer[4096];
		const ssize_t Count = ::read(OutputDescriptor, Buffer, sizeof(Buffer));
		if (Count <= 0)
		{
			return std::nullopt;
		}
		Pending.append(Buffer, static_cast<size_t>(Count));
	}
}

std::optional<std::string> FChildProcess::WaitForLine(const std::string& Prefix, std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	while (true)
	{
		const auto Left =
			std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - std::chrono::steady_clock::now());
		// The wait is clamped at zero rather than made negative. ReadLine still returns lines
		// already in Pending before it checks the time.
		std::optional<std::string> Line = ReadLine(std::max(Left, std::chrono::milliseconds(0)));
		// rfind at position 0 is a starts-with test. Non-matching lines are dropped for good.
		if (!Line || Line->rfind(Prefix, 0) == 0)
		{
			return Line;
		}
	}
}

bool FChildProcess::WriteLine(const std::string& Line)
{
	const std::string Text = Line + "\n";
	// This is one write, so a partial write counts as failure.
	return InputDescriptor >= 0 &&
		::write(InputDescriptor, Text.data(), Text.size()) == static_cast<ssize_t>(Text.size());
}

void FChildProcess::CloseInput()
{
	if (InputDescriptor >= 0)
	{
		::close(InputDescriptor);
		InputDescriptor = -1;
	}
}

void FChildProcess::KillAndReap(int Signal)
{
	if (ProcessId <= 0 || bReaped)
	{
		return;
	}
	::kill(ProcessId, Signal);
	int Status = 0;
	// waitpid is retried when a signal interrupts it, and the exit status is discarded.
	while (::waitpid(ProcessId, &Status, 0) < 0 && errno == EINTR)
	{
	}
	bReaped = true;
}

std::optional<int> FChildProcess::WaitForExit(std::chrono::milliseconds Timeout)
{
	const auto Deadline = std::chrono::steady_clock::now() + Timeout;
	while (ProcessId > 0 && !bReaped)
	{
		int Status = 0;
		const pid_t Result = ::waitpid(ProcessId, &Status, WNOHANG);
		if (Result == ProcessId)
		{
			bReaped = true;
			// A normal exit gives its code. A signal gives 128 plus its number, for example
			// SIGKILL 9 gives 137.
			return WIFEXITED(Status) ? WEXITSTATUS(Status) : 128 + WTERMSIG(Status);
		}
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			return std::nullopt;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return std::nullopt;
}
} // namespace ZevEcalTest
