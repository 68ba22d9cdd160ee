// A second process for the middleware's tests:
//   EcalTestPeer subscribe <topic>   prints "received <size> <clock> <checksum>" per sample
//   EcalTestPeer publish <topic>     obeys "wait-subscribed <ms>", "send <size> <seed>",
//                                    "finalize" (prints "finalized" and ends) and "exit" (ends
//                                    at once, without finalising)
// Both print "ready" once their endpoint exists and end when their standard input closes.

#include "Support/TestPayload.h"
#include "Support/TestEnvironment.h"

#include <ecal/ecal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

namespace
{
std::mutex OutputMutex;

void Say(const std::string& Line)
{
	std::lock_guard Lock(OutputMutex);
	std::fputs((Line + "\n").c_str(), stdout);
	std::fflush(stdout);
}

int RunSubscriber(const std::string& Topic)
{
	eCAL::CSubscriber Subscriber;
	if (!Subscriber.Create(Topic))
	{
		Say("failed");
		return 1;
	}
	Subscriber.AddReceiveCallback([](const char*, const eCAL::SReceiveCallbackData* Data) {
		Say("received " + std::to_string(Data->size) + " " + std::to_string(Data->clock) + " " +
			std::to_string(ZevEcalTest::Checksum(Data->buf, static_cast<size_t>(Data->size))));
	});
	Say("ready");
	std::string Line;
	while (std::getline(std::cin, Line))
	{
	}
	return 0;
}

int RunPublisher(const std::string& Topic)
{
	eCAL::CPublisher Publisher;
	if (!Publisher.Create(Topic))
	{
		Say("failed");
		return 1;
	}
	Say("ready");
	std::string Line;
	while (std::getline(std::cin, Line))
	{
		std::istringstream Command(Line);
		std::string Verb;
		Command >> Verb;
		if (Verb == "wait-subscribed")
		{
			int Milliseconds = 0;
			Command >> Milliseconds;
			const bool bSubscribed = ZevEcalTest::WaitUntil(
				[&] {
				return Publisher.IsSubscribed();
				},
				std::chrono::milliseconds(Milliseconds));
			Say(bSubscribed ? "subscribed" : "not-subscribed");
		}
		else if (Verb == "send")
		{
			size_t Size = 0;
			uint32_t Seed = 0;
			Command >> Size >> Seed;
			const std::vector<char> Payload = ZevEcalTest::MakePayload(Size, Seed);
			Say("sent " + std::to_string(Publisher.Send(Payload.data(), Payload.size())));
		}
		else if (Verb == "finalize")
		{
			// With the publisher still created, as a program that ends right after its last send.
			eCAL::Finalize();
			Say("finalized");
			return 0;
		}
		else if (Verb == "exit")
		{
			std::exit(0);
		}
	}
	return 0;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 3)
	{
		std::fprintf(stderr, "usage: %s subscribe|publish <topic>\n", Arguments[0]);
		return 2;
	}
	if (eCAL::Initialize(0, nullptr, "EcalTestPeer") != 0)
	{
		Say("failed");
		return 1;
	}
	const std::string Mode = Arguments[1];
	const int Result = Mode == "subscribe" ? RunSubscriber(Arguments[2])
		: Mode == "publish"                ? RunPublisher(Arguments[2])
										   : 2;
	eCAL::Finalize();
	return Result;
}
