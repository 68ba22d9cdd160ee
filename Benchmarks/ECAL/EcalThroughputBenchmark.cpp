// Publish-to-callback throughput between two processes, beside memcpy of the same bytes.
//
//   EcalThroughputBenchmark [iterations]
//
// The program starts a copy of itself as the receiver. For each payload size it sends one sample
// at a time and waits for the receiver's acknowledgement, sent from its receive callback, before
// the next; throughput is the bytes sent over the time from the first send to the last
// acknowledgement. memcpy copies the same number of bytes into an already touched buffer.

#include <ecal/ecal.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr size_t MiB = size_t(1) << 20;
constexpr size_t PayloadSizes[] = {64 * MiB, 256 * MiB};
constexpr int WarmUpSamples = 2;

bool WaitUntil(const std::function<bool()>& Condition, std::chrono::seconds Timeout)
{
	const auto Deadline = Clock::now() + Timeout;
	while (!Condition())
	{
		if (Clock::now() >= Deadline)
		{
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	return true;
}

// The core's publisher settings: keep all, shared memory only.
bool CreatePublisher(eCAL::CPublisher& Publisher, const std::string& Topic)
{
	eCAL::QOS::SWriterQOS Qos;
	Qos.history_kind = eCAL::QOS::keep_all_history_qos;
	Qos.history_kind_depth = 16;
	Qos.reliability = eCAL::QOS::best_effort_reliability_qos;
	Publisher.SetQOS(Qos);
	if (!Publisher.Create(Topic))
	{
		return false;
	}
	Publisher.SetLayerMode(eCAL::TLayer::tlayer_all, eCAL::TLayer::smode_off);
	Publisher.SetLayerMode(eCAL::TLayer::tlayer_shm, eCAL::TLayer::smode_on);
	return true;
}

class FAcknowledgements
{
public:
	void Add()
	{
		{
			std::lock_guard Lock(Mutex);
			++Count;
		}
		Arrived.notify_all();
	}

	bool WaitFor(long long Expected)
	{
		std::unique_lock Lock(Mutex);
		return Arrived.wait_for(Lock, std::chrono::seconds(60), [&] {
			return Count >= Expected;
		});
	}

private:
	std::mutex Mutex;
	std::condition_variable Arrived;
	long long Count = 0;
};

int RunReceiver(const std::string& Topic)
{
	eCAL::CPublisher Acknowledge;
	eCAL::CSubscriber Subscriber;
	if (!CreatePublisher(Acknowledge, Topic + "_ack") || !Subscriber.Create(Topic))
	{
		return 1;
	}
	Subscriber.AddReceiveCallback([&](const char*, const eCAL::SReceiveCallbackData* Data) {
		// The first and last bytes are read so that a sample cannot be acknowledged unseen.
		const char Marker[2] = {static_cast<char*>(Data->buf)[0], static_cast<char*>(Data->buf)[Data->size - 1]};
		Acknowledge.Send(Marker, sizeof(Marker));
	});
	if (!WaitUntil(
			[&] {
		return Acknowledge.IsSubscribed();
			},
			std::chrono::seconds(30)))
	{
		return 1;
	}
	// Runs until the sender's process closes our input.
	char Ignored;
	while (::read(STDIN_FILENO, &Ignored, 1) > 0)
	{
	}
	return 0;
}

double MemcpyGigabytesPerSecond(size_t Size, int Iterations)
{
	// Enough bytes for a steady figure even when the link was measured on few samples.
	Iterations = std::max(Iterations, static_cast<int>((size_t(4) << 30) / Size));
	std::vector<char> Source(Size, 1);
	std::vector<char> Destination(Size, 2);
	std::memcpy(Destination.data(), Source.data(), Size);
	const auto Start = Clock::now();
	for (int Iteration = 0; Iteration < Iterations; ++Iteration)
	{
		Source[static_cast<size_t>(Iteration)] = static_cast<char>(Iteration);
		std::memcpy(Destination.data(), Source.data(), Size);
	}
	const double Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
	return static_cast<double>(Size) * Iterations / Seconds / 1e9;
}

int RunSender(const char* Program, int Iterations)
{
	const std::string Topic = "EcalThroughputBenchmark_" + std::to_string(::getpid());
	FAcknowledgements Acknowledgements;
	eCAL::CSubscriber AcknowledgeSubscriber;
	eCAL::CPublisher Publisher;
	if (!AcknowledgeSubscriber.Create(Topic + "_ack") || !CreatePublisher(Publisher, Topic))
	{
		std::fprintf(stderr, "cannot create the endpoints\n");
		return 1;
	}
	AcknowledgeSubscriber.AddReceiveCallback([&](const char*, const eCAL::SReceiveCallbackData*) {
		Acknowledgements.Add();
	});

	int ReceiverInput[2];
	if (::pipe(ReceiverInput) != 0)
	{
		return 1;
	}
	posix_spawn_file_actions_t Actions;
	posix_spawn_file_actions_init(&Actions);
	posix_spawn_file_actions_adddup2(&Actions, ReceiverInput[0], STDIN_FILENO);
	posix_spawn_file_actions_addclose(&Actions, ReceiverInput[1]);
	std::string ReceiverFlag = "--receiver";
	std::vector<char*> Arguments = {
		const_cast<char*>(Program), ReceiverFlag.data(), const_cast<char*>(Topic.c_str()), nullptr};
	pid_t Receiver = -1;
	const int SpawnError = ::posix_spawn(&Receiver, "/proc/self/exe", &Actions, nullptr, Arguments.data(), environ);
	posix_spawn_file_actions_destroy(&Actions);
	::close(ReceiverInput[0]);
	if (SpawnError != 0)
	{
		std::fprintf(stderr, "cannot start the receiver\n");
		return 1;
	}

	int Result = 0;
	if (!WaitUntil(
			[&] {
		return Publisher.IsSubscribed();
			},
			std::chrono::seconds(30)))
	{
		std::fprintf(stderr, "the receiver did not subscribe\n");
		Result = 1;
	}
	long long Sent = 0;
	std::printf("%10s %14s %14s %14s %8s\n", "payload", "memcpy GB/s", "link GB/s", "best GB/s", "ratio");
	for (const size_t Size : PayloadSizes)
	{
		if (Result != 0)
		{
			break;
		}
		std::vector<char> Payload(Size, 3);
		double Best = 0.0;
		Clock::time_point Start;
		for (int Index = 0; Index < WarmUpSamples + Iterations && Result == 0; ++Index)
		{
			if (Index == WarmUpSamples)
			{
				Start = Clock::now();
			}
			const auto SampleStart = Clock::now();
			if (Publisher.Send(Payload.data(), Payload.size()) != Payload.size() || !Acknowledgements.WaitFor(++Sent))
			{
				std::fprintf(stderr, "sample %d of %zu bytes was not delivered\n", Index, Size);
				Result = 1;
			}
			Best = std::max(Best,
				static_cast<double>(Size) / std::chrono::duration<double>(Clock::now() - SampleStart).count() / 1e9);
		}
		if (Result != 0)
		{
			break;
		}
		const double Seconds = std::chrono::duration<double>(Clock::now() - Start).count();
		const double Link = static_cast<double>(Size) * Iterations / Seconds / 1e9;
		const double Memcpy = MemcpyGigabytesPerSecond(Size, Iterations);
		std::printf("%7zu MiB %14.2f %14.2f %14.2f %8.3f\n", Size / MiB, Memcpy, Link, Best, Link / Memcpy);
		std::fflush(stdout);
	}
	::close(ReceiverInput[1]);
	::waitpid(Receiver, nullptr, 0);
	return Result;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	if (eCAL::Initialize(0, nullptr, "EcalThroughputBenchmark") != 0)
	{
		std::fprintf(stderr, "cannot initialise the middleware\n");
		return 1;
	}
	int Result = 0;
	if (ArgumentCount == 3 && std::strcmp(Arguments[1], "--receiver") == 0)
	{
		Result = RunReceiver(Arguments[2]);
	}
	else
	{
		const int Iterations = ArgumentCount > 1 ? std::max(1, std::atoi(Arguments[1])) : 10;
		Result = RunSender(Arguments[0], Iterations);
	}
	eCAL::Finalize();
	return Result;
}
