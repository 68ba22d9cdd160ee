#include "EcalSubscriber.h"

#include "EcalLog.h"
#include "MemoryFile.h"
#include "SocketMonitor.h"
#include "WireFormat.h"

#include <dirent.h>
#include <malloc.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <string_view>

namespace ZevEcal
{
namespace
{
// Publishers whose process died leave their endpoint behind; a periodic scan lets go of them.
constexpr std::chrono::milliseconds RescanInterval(500);
// Chunks taken in one go before the thread looks at its stop request again.
constexpr int ChunksPerWakeUp = 64;
constexpr std::string_view IpcScheme = "ipc://";

// The subscriber whose receive thread is the current thread, if any.
thread_local const FEcalSubscriber* CurrentSubscriber = nullptr;

// Only a socket of this user is a publisher's endpoint: not a link (which could lead to any
// socket on the machine), not a file that merely carries an endpoint's name.
bool IsEndpointSocket(const std::string& Path)
{
	struct stat Status = {};
	return ::lstat(Path.c_str(), &Status) == 0 && S_ISSOCK(Status.st_mode) && Status.st_uid == ::geteuid();
}

void DrainDescriptor(int Descriptor)
{
	char Buffer[4096];
	while (::read(Descriptor, Buffer, sizeof(Buffer)) > 0)
	{
	}
}
} // namespace

FEcalSubscriber::FEcalSubscriber(std::string InTopicName, std::string InFolder, std::string InMemoryFolder)
	: TopicName(std::move(InTopicName))
	, TopicPrefix(MakeTopicPrefix(TopicName))
	, ChunkHeaderSize(GetChunkHeaderSize(TopicPrefix))
	, TopicHash(HashTopic(TopicName))
	, Folder(std::move(InFolder))
	, MemoryFolder(std::move(InMemoryFolder))
	, Presence(MakeSubscriberPresence(TopicPrefix))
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
		Socket.emplace(Context, zmq::socket_type::xsub);
		// Publishers bound their queues by the history depth; the receiving side takes all.
		Socket->set(zmq::sockopt::rcvhwm, 0);
		Socket->set(zmq::sockopt::linger, 0);
		// A larger message is no chunk of ours: ZeroMQ drops the connection that sends it.
		Socket->set(zmq::sockopt::maxmsgsize, static_cast<int64_t>(GetMaxChunkMessageSize(TopicPrefix)));
		// Subscriptions are messages: a 1 and the prefix. The socket repeats them to every
		// publisher it connects to later.
		const auto Subscribe = [this](const std::string& Prefix) {
			const std::string Message = std::string(1, '\1') + Prefix;
			Socket->send(zmq::buffer(Message), zmq::send_flags::none);
		};
		Subscribe(TopicPrefix);
		// Makes this subscriber known to every publisher it connects to, once per connection.
		Subscribe(Presence);
		static std::atomic<uint64_t> NextMonitorId = 1;
		const std::string MonitorAddress =
			"inproc://zevwefta-ecal-subscriber-monitor-" + std::to_string(NextMonitorId++);
		Monitor.emplace(
			OpenSocketMonitor(Context, *Socket, MonitorAddress, ZMQ_EVENT_CONNECTED | ZMQ_EVENT_DISCONNECTED));
	}
	catch (const zmq::error_t& Error)
	{
		OutError = std::string("cannot open a subscriber socket: ") + Error.what();
		Close();
		return false;
	}
	WakeDescriptor = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
	WatchDescriptor = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
	if (WakeDescriptor < 0 || WatchDescriptor < 0 ||
		::inotify_add_watch(WatchDescriptor, Folder.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO | IN_MOVED_FROM) < 0)
	{
		OutError = "cannot watch the rendezvous folder " + Folder + ": " + std::strerror(errno);
		Close();
		return false;
	}
	ConnectToPublishers();
	Thread = std::thread([Self = shared_from_this()] {
		Self->Run();
	});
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
	CloseMonitoredSocket(Socket, Monitor);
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
			{Monitor->handle(), 0, ZMQ_POLLIN, 0},
			{nullptr, WakeDescriptor, ZMQ_POLLIN, 0},
			{nullptr, WatchDescriptor, ZMQ_POLLIN, 0},
		};
		const auto Now = std::chrono::steady_clock::now();
		const auto Timeout = NextScan > Now ? std::chrono::duration_cast<std::chrono::milliseconds>(NextScan - Now)
											: std::chrono::milliseconds(0);
		try
		{
			zmq::poll(Items, 4, Timeout + std::chrono::milliseconds(1));
			if (Items[2].revents != 0)
			{
				DrainDescriptor(WakeDescriptor);
				continue;
			}
			bool bRescan = std::chrono::steady_clock::now() >= NextScan;
			if (Items[3].revents != 0)
			{
				DrainDescriptor(WatchDescriptor);
				bRescan = true;
			}
			if (bRescan)
			{
				ConnectToPublishers();
				NextScan = std::chrono::steady_clock::now() + RescanInterval;
			}
			// In this order: a publisher seen ended above had its link reported before it ended,
			// and a link reported down here has handed all it received to the socket, so once the
			// socket reads empty, an ended publisher whose link is down has nothing left to deliver.
			DrainLinkEvents();
			if (ReceivePending())
			{
				RetireEndedConnections();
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
	std::set<FRejectedEntry> StillRejected;
	if (DIR* Directory = ::opendir(Folder.c_str()))
	{
		while (const dirent* Entry = ::readdir(Directory))
		{
			const std::optional<FEndpointName> Name = FEndpointName::Parse(Entry->d_name);
			if (!Name || Name->TopicHash != TopicHash)
			{
				continue;
			}
			// A file that was no endpoint is not looked at again while it stays the same file.
			FRejectedEntry Key{Entry->d_name, Entry->d_ino};
			if (RejectedEntries.count(Key) != 0)
			{
				StillRejected.insert(std::move(Key));
				continue;
			}
			const std::string Path = Folder + "/" + Entry->d_name;
			if (!IsProcessAlive(Name->ProcessId))
			{
				::unlink(Path.c_str());
				RemoveStaleMemoryFiles(MemoryFolder, false);
				continue;
			}
			if (Connections.count(Path) == 0 && !IsEndpointSocket(Path))
			{
				StillRejected.insert(std::move(Key));
				continue;
			}
			Present.emplace(Path, Name->PublisherId());
		}
		::closedir(Directory);
	}
	RejectedEntries.swap(StillRejected);

	for (auto& [Path, Connection] : Connections)
	{
		Connection.bEnded = Present.count(Path) == 0;
	}
	for (const auto& [Path, PublisherId] : Present)
	{
		if (Connections.count(Path) == 0)
		{
			Socket->connect(std::string(IpcScheme) + Path);
			Connections.emplace(Path, FConnection{PublisherId});
		}
	}
}

bool FEcalSubscriber::IsKnownPublisher(uint64_t PublisherId) const
{
	for (const auto& Entry : Connections)
	{
		if (Entry.second.PublisherId == PublisherId)
		{
			return true;
		}
	}
	return false;
}

void FEcalSubscriber::DrainLinkEvents()
{
	// An event is a part with the event's id and value, followed by a part with the address.
	zmq::message_t Event;
	while (Monitor->recv(Event, zmq::recv_flags::dontwait))
	{
		uint16_t Id = 0;
		if (Event.size() >= sizeof(Id))
		{
			std::memcpy(&Id, Event.data(), sizeof(Id));
		}
		zmq::message_t Address;
		if (!Event.more() || !Monitor->recv(Address, zmq::recv_flags::dontwait))
		{
			continue;
		}
		const std::string_view Endpoint(Address.data<char>(), Address.size());
		if (Endpoint.substr(0, IpcScheme.size()) != IpcScheme)
		{
			continue;
		}
		const auto Found = Connections.find(std::string(Endpoint.substr(IpcScheme.size())));
		if (Found != Connections.end())
		{
			Found->second.bLinked = Id == ZMQ_EVENT_CONNECTED;
		}
	}
}

void FEcalSubscriber::RetireEndedConnections()
{
	bool bRetired = false;
	for (auto It = Connections.begin(); It != Connections.end();)
	{
		if (!It->second.bEnded || It->second.bLinked)
		{
			++It;
			continue;
		}
		try
		{
			Socket->disconnect(std::string(IpcScheme) + It->first);
		}
		catch (const zmq::error_t&)
		{
			// Already gone on ZeroMQ's side.
		}
		It = Connections.erase(It);
		bRetired = true;
	}
	if (!bRetired)
	{
		return;
	}
	// A sample its publisher did not finish is dropped whole.
	Assembler.DropPartialsUnless([this](uint64_t PublisherId) {
		return IsKnownPublisher(PublisherId);
	});
}

bool FEcalSubscriber::ReceivePending()
{
	for (int Count = 0; Count < ChunksPerWakeUp && !bStopRequested; ++Count)
	{
		if (!ReceiveChunk())
		{
			return true;
		}
	}
	return false;
}

bool FEcalSubscriber::ReceiveChunk()
{
	zmq::message_t Chunk;
	if (!Socket->recv(Chunk, zmq::recv_flags::dontwait))
	{
		return false;
	}
	const std::optional<FChunkHeader> Header = DecodeChunkHeader(TopicPrefix, Chunk.data(), Chunk.size());
	// Samples carry the id of the endpoint they come from; anything else is not a publisher's.
	if (!Header || !IsKnownPublisher(Header->PublisherId))
	{
		return true;
	}
	char* Data = Chunk.data<char>() + ChunkHeaderSize;
	const size_t Size = Chunk.size() - ChunkHeaderSize;
	if (Header->Kind == ChunkKindMemoryFile)
	{
		DeliverFromMemoryFile(*Header, std::string_view(Data, Size));
		return true;
	}
	if (Header->Offset == 0 && Header->TotalSize == Size)
	{
		Deliver(*Header, Data, Size);
		return true;
	}
	const FPayloadAssembler::FPayload Payload = Assembler.Add(*Header, Data, Size);
	if (Payload.Data != nullptr)
	{
		Deliver(*Header, Payload.Data, Payload.Size);
		Assembler.Recycle(Header->PublisherId);
		if (Payload.Size > FPayloadAssembler::MaxKeptBytes)
		{
			// ZeroMQ's buffers of a large sample went back to the allocator, which keeps them
			// mapped; this process should not hold the size of its largest sample for ever.
			::malloc_trim(0);
		}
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

void FEcalSubscriber::DeliverFromMemoryFile(const FChunkHeader& Header, std::string_view FileName)
{
	{
		FMappedMemoryFile File;
		std::string Error;
		if (File.Open(MemoryFolder, FileName, Header.PublisherId, Header.TotalSize, Error))
		{
			Deliver(Header, const_cast<char*>(File.Data()), File.Size());
		}
		else
		{
			LogError("subscriber of \"" + TopicName + "\" drops a sample: " + Error);
		}
	}
	// Acknowledged in any case: the publisher need not wait for a sample this subscriber is done with.
	FAcknowledgement Acknowledgement;
	Acknowledgement.PublisherId = Header.PublisherId;
	Acknowledgement.Clock = Header.Clock;
	Acknowledgement.Token = Presence.substr(TopicPrefix.size());
	const std::string Message = EncodeAcknowledgement(Acknowledgement);
	Socket->send(zmq::buffer(Message), zmq::send_flags::dontwait);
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
