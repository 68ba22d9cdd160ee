#include "EcalSubscriber.h"

#include "EcalLog.h"
#include "WireFormat.h"

#include <dirent.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>

namespace ZevEcal
{
namespace
{
// Publishers whose process died leave their endpoint behind; a periodic scan lets go of them.
constexpr std::chrono::milliseconds RescanInterval(500);
// Chunks taken in one go before the thread looks at its stop request again.
constexpr int ChunksPerWakeUp = 64;

// The subscriber whose receive thread is the current thread, if any.
thread_local const FEcalSubscriber* CurrentSubscriber = nullptr;

void DrainDescriptor(int Descriptor)
{
	char Buffer[4096];
	while (::read(Descriptor, Buffer, sizeof(Buffer)) > 0)
	{
	}
}
} // namespace

FEcalSubscriber::FEcalSubscriber(std::string InTopicName, std::string InFolder)
    : TopicName(std::move(InTopicName))
    , TopicPrefix(MakeTopicPrefix(TopicName))
    , TopicHash(HashTopic(TopicName))
    , Folder(std::move(InFolder))
{
}

FEcalSubscriber::~FEcalSubscriber()
{
	Close();
}

bool FEcalSubscriber::Open(zmq::context_t& Context, std::string& OutError)
{
	try
	{
		Socket.emplace(Context, zmq::socket_type::sub);
		// Publishers bound their queues by the history depth; the receiving side takes all.
		Socket->set(zmq::sockopt::rcvhwm, 0);
		Socket->set(zmq::sockopt::linger, 0);
		Socket->set(zmq::sockopt::subscribe, TopicPrefix);
	}
	catch (const zmq::error_t& Error)
	{
		OutError = std::string("cannot open a subscriber socket: ") + Error.what();
		Close();
		return false;
	}
	WakeDescriptor = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
	WatchDescriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	if (WakeDescriptor < 0 || WatchDescriptor < 0 || ::inotify_add_watch(WatchDescriptor, Folder.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM) < 0)
	{
		OutError = "cannot watch the rendezvous folder " + Folder + ": " + std::strerror(errno);
		Close();
		return false;
	}
	ConnectToPublishers();
	Thread = std::thread([Self = shared_from_this()]
	                     { Self->Run(); });
	return true;
}

void FEcalSubscriber::RequestStop()
{
	bStopRequested = true;
	if (WakeDescriptor >= 0)
	{
		const uint64_t One = 1;
		[[maybe_unused]] const ssize_t Written = ::write(WakeDescriptor, &One, sizeof(One));
	}
}

void FEcalSubscriber::Close()
{
	if (Thread.joinable())
	{
		RequestStop();
		if (CurrentSubscriber == this)
		{
			// The thread holds this object; its last reference closes the socket after the callback.
			Thread.detach();
			return;
		}
		Thread.join();
	}
	if (Socket)
	{
		Socket->close();
		Socket.reset();
	}
	CloseDescriptors();
}

int FEcalSubscriber::SetCallback(FZevEcalReceiveFunction Function, void* User)
{
	if (CurrentSubscriber == this)
	{
		// Called from the running callback: its delivery already holds the lock.
		CallbackFunction = Function;
		CallbackUser = User;
		return 2;
	}
	std::lock_guard Lock(CallbackMutex);
	CallbackFunction = Function;
	CallbackUser = User;
	return 1;
}

void FEcalSubscriber::Run()
{
	CurrentSubscriber = this;
	auto NextScan = std::chrono::steady_clock::now() + RescanInterval;
	while (!bStopRequested)
	{
		zmq::pollitem_t Items[] = {
		    {Socket->handle(), 0, ZMQ_POLLIN, 0},
		    {nullptr, WakeDescriptor, ZMQ_POLLIN, 0},
		    {nullptr, WatchDescriptor, ZMQ_POLLIN, 0},
		};
		const auto Now = std::chrono::steady_clock::now();
		const auto Timeout = NextScan > Now ? std::chrono::duration_cast<std::chrono::milliseconds>(NextScan - Now) : std::chrono::milliseconds(0);
		try
		{
			zmq::poll(Items, 3, Timeout + std::chrono::milliseconds(1));
			if (Items[1].revents != 0)
			{
				DrainDescriptor(WakeDescriptor);
				continue;
			}
			bool bRescan = std::chrono::steady_clock::now() >= NextScan;
			if (Items[2].revents != 0)
			{
				DrainDescriptor(WatchDescriptor);
				bRescan = true;
			}
			if (bRescan)
			{
				ConnectToPublishers();
				NextScan = std::chrono::steady_clock::now() + RescanInterval;
			}
			if (Items[0].revents & ZMQ_POLLIN)
			{
				ReceivePending();
			}
		}
		catch (const zmq::error_t& Error)
		{
			LogError("subscriber of \"" + TopicName + "\" stops: " + Error.what());
			break;
		}
	}
	// The socket and descriptors are closed by Close (or the destructor), which may still signal.
	CurrentSubscriber = nullptr;
}

void FEcalSubscriber::ConnectToPublishers()
{
	std::map<std::string, uint64_t> Present;
	if (DIR* Directory = ::opendir(Folder.c_str()))
	{
		while (const dirent* Entry = ::readdir(Directory))
		{
			const std::optional<FEndpointName> Name = FEndpointName::Parse(Entry->d_name);
			if (!Name || Name->TopicHash != TopicHash)
			{
				continue;
			}
			const std::string Path = Folder + "/" + Entry->d_name;
			if (!IsProcessAlive(Name->ProcessId))
			{
				::unlink(Path.c_str());
				continue;
			}
			Present.emplace(Path, Name->PublisherId());
		}
		::closedir(Directory);
	}

	for (auto It = Connections.begin(); It != Connections.end();)
	{
		if (Present.count(It->first) != 0)
		{
			++It;
			continue;
		}
		try
		{
			Socket->disconnect("ipc://" + It->first);
		}
		catch (const zmq::error_t&)
		{
			// Already gone on ZeroMQ's side.
		}
		It = Connections.erase(It);
	}
	for (const auto& [Path, PublisherId] : Present)
	{
		if (Connections.count(Path) == 0)
		{
			Socket->connect("ipc://" + Path);
			Connections.emplace(Path, PublisherId);
		}
	}
	Assembler.DropPartialsUnless([this](uint64_t PublisherId)
	                             {
		for (const auto& Connection : Connections)
		{
			if (Connection.second == PublisherId)
			{
				return true;
			}
		}
		return false; });
}

void FEcalSubscriber::ReceivePending()
{
	for (int Count = 0; Count < ChunksPerWakeUp && !bStopRequested; ++Count)
	{
		if (!ReceiveChunk())
		{
			return;
		}
	}
}

bool FEcalSubscriber::ReceiveChunk()
{
	zmq::message_t HeaderPart;
	if (!Socket->recv(HeaderPart, zmq::recv_flags::dontwait))
	{
		return false;
	}
	if (!HeaderPart.more())
	{
		return true;
	}
	// The parts of a message arrive together.
	zmq::message_t DataPart;
	if (!Socket->recv(DataPart, zmq::recv_flags::none))
	{
		return false;
	}
	bool bExtraParts = false;
	while (DataPart.more())
	{
		bExtraParts = true;
		if (!Socket->recv(DataPart, zmq::recv_flags::none))
		{
			return false;
		}
	}
	const std::optional<FChunkHeader> Header = DecodeChunkHeader(TopicPrefix, HeaderPart.data(), HeaderPart.size());
	if (!Header || bExtraParts)
	{
		return true;
	}
	if (Header->Offset == 0 && Header->TotalSize == DataPart.size())
	{
		Deliver(*Header, DataPart.data(), DataPart.size());
		return true;
	}
	const FPayloadAssembler::FPayload Payload = Assembler.Add(*Header, DataPart.data(), DataPart.size());
	if (Payload.Data != nullptr)
	{
		Deliver(*Header, Payload.Data, Payload.Size);
		Assembler.Recycle(Header->PublisherId);
	}
	return true;
}

void FEcalSubscriber::Deliver(const FChunkHeader& Header, void* Data, size_t Size)
{
	std::lock_guard Lock(CallbackMutex);
	const FZevEcalReceiveFunction Function = CallbackFunction;
	if (Function == nullptr)
	{
		return;
	}
	eCAL::SReceiveCallbackData Sample;
	Sample.buf = Data;
	Sample.size = static_cast<long>(Size);
	Sample.id = static_cast<long long>(Header.PublisherId);
	Sample.time = Header.Time;
	Sample.clock = Header.Clock;
	try
	{
		Function(CallbackUser, TopicName.c_str(), &Sample);
	}
	catch (const std::exception& Exception)
	{
		LogError("the receive callback of \"" + TopicName + "\" threw: " + Exception.what());
	}
	catch (...)
	{
		LogError("the receive callback of \"" + TopicName + "\" threw an exception");
	}
}

void FEcalSubscriber::CloseDescriptors()
{
	if (WakeDescriptor >= 0)
	{
		::close(WakeDescriptor);
		WakeDescriptor = -1;
	}
	if (WatchDescriptor >= 0)
	{
		::close(WatchDescriptor);
		WatchDescriptor = -1;
	}
}
} // namespace ZevEcal
