// Publish-to-callback throughput between two processes, beside memcpy of the same bytes.
//
//   EcalThroughputBenchmark [iterations] [payload MiB...]
//
// For each payload size the program starts a fresh copy of itself as the receiver, sends one
// sample at a time and waits for the receiver's acknowledgement, sent from its receive callback,
// before the next. "first" is the first sample into the fresh receiver (fresh memory on both
// sides, as a user's first Update), "best" the fastest of the following ones, "mean" their
// average. memcpy is measured in the same run: "first" into untouched memory, "best" into a
// touched buffer. The receiver reports its peak and final resident memory when it ends.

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
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

constexpr size_t MiB = size_t(1) << 20;
constexpr size_t DefaultPayloadSizes[] = {64 * MiB, 1024 * MiB};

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

// A line of /proc/self/status, such as "VmHWM", without its name.
std::string ReadStatusField(const char* Name)
{
	std::FILE* Status = std::fopen("/proc/self/status", "r");
	if (Status == nullptr)
	{
		return "?";
	}
	char Line[256];
	std::string Value = "?";
	const size_t NameLength = std::strlen(Name);
	while (std::fgets(Line, sizeof(Line), Status) != nullptr)
	{
		if (std::strncmp(Line, Name, NameLength) == 0 && Line[NameLength] == ':')
		{
			const char* Start = Line + NameLength + 1;
			while (*Start == ' ' || *Start == '\t')
			{
				++Start;
			}
			Value.assign(Start, std::strcspn(Start, "\n"));
			break;
		}
	}
	std::fclose(Status);
	return Value;
}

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
	Subscriber.Destroy();
	std::printf("           receiver: peak RSS %s, RSS after %s\n", ReadStatusField("VmHWM").c_str(),
		ReadStatusField("VmRSS").c_str());
	std::fflush(stdout);
	return 0;
}

struct FMemcpyFigures
{
	double First = 0.0;
	double Best = 0.0;
};

// The first copy goes into untouched memory; the best of the following ones into the same buffer.
FMemcpyFigures MeasureMemcpy(size_t Size, int Iterations)
{
	std::vector<char> Source(Size, 1);
	std::unique_ptr<char[]> Destination(new char[Size]);
	FMemcpyFigures Figures;
	for (int Iteration = 0; Iteration <= Iterations; ++Iteration)
	{
		Source[static_cast<size_t>(Iteration)] = static_cast<char>(Iteration);
		const auto Start = Clock::now();
		std::memcpy(Destination.get(), Source.data(), Size);
		const double Rate =
			static_cast<double>(Size) / std::chrono::duration<double>(Clock::now() - Start).count() / 1e9;
		if (Iteration == 0)
		{
			Figures.First = Rate;
		}
		else
		{
			Figures.Best = std::max(Figures.Best, Rate);
		}
	}
	return Figures;
}

pid_t StartReceiver(const char* Program, const std::string& Topic, int& OutInput)
{
	int ReceiverInput[2];
	if (::pipe(ReceiverInput) != 0)
	{
		return -1;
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
		::close(ReceiverInput[1]);
		return -1;
	}
	OutInput = ReceiverInput[1];
	return Receiver;
}

// One payload size against a fresh receiver; false when a sample was not delivered.
bool MeasureSize(const char* Program, size_t Size, int Iterations)
{
	const std::string Topic = "EcalThroughputBenchmark_" + std::to_string(::getpid()) + "_" + std::to_string(Size);
	FAcknowledgements Acknowledgements;
	eCAL::CSubscriber AcknowledgeSubscriber;
	eCAL::CPublisher Publisher;
	if (!AcknowledgeSubscriber.Create(Topic + "_ack") || !CreatePublisher(Publisher, Topic))
	{
		std::fprintf(stderr, "cannot create the endpoints\n");
		return false;
	}
	AcknowledgeSubscriber.AddReceiveCallback([&](const char*, const eCAL::SReceiveCallbackData*) {
		Acknowledgements.Add();
	});
	int ReceiverInput = -1;
	const pid_t Receiver = StartReceiver(Program, Topic, ReceiverInput);
	if (Receiver < 0)
	{
		std::fprintf(stderr, "cannot start the receiver\n");
		return false;
	}

	bool bDelivered = WaitUntil(
		[&] {
		return Publisher.IsSubscribed();
		},
		std::chrono::seconds(30));
	if (!bDelivered)
	{
		std::fprintf(stderr, "the receiver did not subscribe\n");
	}
	std::vector<char> Payload(Size, 3);
	double First = 0.0;
	double Best = 0.0;
	double TotalSeconds = 0.0;
	for (int Index = 0; Index <= Iterations && bDelivered; ++Index)
	{
		const auto SampleStart = Clock::now();
		if (Publisher.Send(Payload.data(), Payload.size()) != Payload.size() || !Acknowledgements.WaitFor(Index + 1))
		{
			std::fprintf(stderr, "sample %d of %zu bytes was not delivered\n", Index, Size);
			bDelivered = false;
			break;
		}
		const double Seconds = std::chrono::duration<double>(Clock::now() - SampleStart).count();
		const double Rate = static_cast<double>(Size) / Seconds / 1e9;
		if (Index == 0)
		{
			First = Rate;
		}
		else
		{
			Best = std::max(Best, Rate);
			TotalSeconds += Seconds;
		}
	}
	if (bDelivered)
	{
		const FMemcpyFigures Memcpy = MeasureMemcpy(Size, Iterations);
		const double Mean = static_cast<double>(Size) * Iterations / TotalSeconds / 1e9;
		std::printf("%7zu MiB  link first %6.2f best %6.2f mean %6.2f GB/s | memcpy first %6.2f best %6.2f GB/s | "
					"first %.3fx best %.3fx memcpy\n",
			Size / MiB, First, Best, Mean, Memcpy.First, Memcpy.Best, First / Memcpy.Best, Best / Memcpy.Best);
		std::fflush(stdout);
	}
	::close(ReceiverInput);
	::waitpid(Receiver, nullptr, 0);
	return bDelivered;
}

int RunSender(const char* Program, int Iterations, const std::vector<size_t>& Sizes)
{
	for (const size_t Size : Sizes)
	{
		if (!MeasureSize(Program, Size, Iterations))
		{
			return 1;
		}
	}
	return 0;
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
		const int Iterations = ArgumentCount > 1 ? std::max(1, std::atoi(Arguments[1])) : 5;
		std::vector<size_t> Sizes;
		for (int Index = 2; Index < ArgumentCount; ++Index)
		{
			Sizes.push_back(static_cast<size_t>(std::max(1, std::atoi(Arguments[Index]))) * MiB);
		}
		if (Sizes.empty())
		{
			Sizes.assign(std::begin(DefaultPayloadSizes), std::end(DefaultPayloadSizes));
		}
		Result = RunSender(Arguments[0], Iterations, Sizes);
	}
	eCAL::Finalize();
	return Result;
}
