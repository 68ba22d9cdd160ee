// What files that merely carry endpoint names cost a subscriber.
//
//   EcalJunkEndpointBenchmark [files] [seconds]
//
// Fills a fresh rendezvous folder with plain files named like endpoints of the benchmark's topic
// in this (live) process, creates a subscriber and reports the process's CPU time over the
// measuring time as a share of one core, beside the same measurement without junk.

#include <ecal/ecal.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{
namespace fs = std::filesystem;

double ProcessCpuSeconds()
{
	timespec Time = {};
	::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Time);
	return static_cast<double>(Time.tv_sec) + static_cast<double>(Time.tv_nsec) / 1e9;
}

// The share of one core that the process uses while a subscriber of Topic runs for Seconds.
double MeasureSubscriber(const std::string& Topic, int Seconds)
{
	eCAL::CSubscriber Subscriber;
	if (!Subscriber.Create(Topic))
	{
		return -1.0;
	}
	const double CpuStart = ProcessCpuSeconds();
	const auto WallStart = std::chrono::steady_clock::now();
	std::this_thread::sleep_for(std::chrono::seconds(Seconds));
	const double Wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - WallStart).count();
	return (ProcessCpuSeconds() - CpuStart) / Wall * 100.0;
}

// The topic hash that starts the endpoint names of Topic, taken from a publisher's file.
std::string EndpointHash(const std::string& Folder, const std::string& Topic)
{
	eCAL::CPublisher Publisher;
	if (!Publisher.Create(Topic))
	{
		return {};
	}
	for (const auto& Entry : fs::directory_iterator(Folder))
	{
		const std::string Name = Entry.path().filename().string();
		if (Entry.path().extension() == ".pub")
		{
			return Name.substr(0, Name.find('-'));
		}
	}
	return {};
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	const int Files = ArgumentCount > 1 ? std::atoi(Arguments[1]) : 2000;
	const int Seconds = ArgumentCount > 2 ? std::atoi(Arguments[2]) : 5;
	char Template[] = "/tmp/zev-ecal-junk-XXXXXX";
	if (::mkdtemp(Template) == nullptr)
	{
		return 1;
	}
	const std::string Folder = std::string(Template) + "/rendezvous";
	::setenv("ZEV_ECAL_RENDEZVOUS_DIR", Folder.c_str(), 1);
	if (eCAL::Initialize(0, nullptr, "EcalJunkEndpointBenchmark") != 0)
	{
		std::fprintf(stderr, "cannot initialise the middleware\n");
		return 1;
	}
	const std::string Topic = "EcalJunkEndpointBenchmark_" + std::to_string(::getpid());
	const std::string Hash = EndpointHash(Folder, Topic);
	const double Clean = MeasureSubscriber(Topic, Seconds);
	for (int Index = 0; Index < Files; ++Index)
	{
		std::ofstream(
			Folder + "/" + Hash + "-" + std::to_string(::getpid()) + "-" + std::to_string(100000 + Index) + ".pub")
			.put('x');
	}
	const double Junk = MeasureSubscriber(Topic, Seconds);
	std::printf(
		"subscriber CPU: %.1f%% of a core without junk, %.1f%% with %d junk endpoint files\n", Clean, Junk, Files);
	eCAL::Finalize();
	std::error_code Ignored;
	fs::remove_all(Template, Ignored);
	return 0;
}
