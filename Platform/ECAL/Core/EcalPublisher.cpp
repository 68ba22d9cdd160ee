#include "EcalPublisher.h"

#include "EcalLog.h"
#include "SendBuffers.h"
#include "SocketMonitor.h"
#include "WireFormat.h"

#include <ecal/ecal_qos.h>
#include <ecal/ecal_tlayer.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

namespace ZevEcal
{
namespace
{
// How long a closed publisher keeps delivering the chunks it had accepted.
constexpr int PublisherLingerMilliseconds = 5000;
// ZeroMQ leaves the buffers of Unix-domain connections at the system default, which makes a
// large sample take many small steps through the kernel; the system may cap this further.
constexpr int ConnectionSendBufferBytes = 4 << 20;
// Chunk buffers kept mapped for the next samples; beyond this many, they go back to the allocator.
constexpr size_t MaxPooledChunks = 64;
// A memory file up to this size stays for the next large sample; a larger one goes after its send.
constexpr size_t MaxKeptMemoryFileBytes = size_t(2) << 30;

int LayerIndex(int Layer)
{
	switch (Layer)
	{
		case eCAL::TLayer::tlayer_udp_mc:
			return 0;
		case eCAL::TLayer::tlayer_shm:
			return 1;
		case eCAL::TLayer::tlayer_tcp:
			return 2;
		case eCAL::TLayer::tlayer_inproc:
			return 3;
		default:
			return -1;
	}
}

void EnlargeSendBuffer(int Descriptor)
{
	// The connection may already be gone and its number reused: touch only local stream sockets.
	int Domain = 0;
	int Type = 0;
	socklen_t Length = sizeof(int);
	if (::getsockopt(Descriptor, SOL_SOCKET, SO_DOMAIN, &Domain, &Length) != 0 || Domain != AF_UNIX ||
		::getsockopt(Descriptor, SOL_SOCKET, SO_TYPE, &Type, &Length) != 0 || Type != SOCK_STREAM)
	{
		return;
	}
	::setsockopt(Descriptor, SOL_SOCKET, SO_SNDBUF, &ConnectionSendBufferBytes, sizeof(ConnectionSendBufferBytes));
}

long long NowMicroseconds()
{
	return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
		.count();
}
} // namespace

FEcalPublisher::FEcalPublisher(std::string InTopicName, const FZevEcalQos& InQos, const std::string& Folder,
	const FEndpointName& Endpoint, int InDefaultShmMode, std::string MemoryFolder, int InAckTimeoutMilliseconds)
	: TopicName(std::move(InTopicName))
	, TopicPrefix(MakeTopicPrefix(TopicName))
	, ChunkHeaderSize(GetChunkHeaderSize(TopicPrefix))
	, Qos(InQos)
	, EndpointPath(Folder + "/" + Endpoint.FileName())
	, PublisherId(Endpoint.PublisherId())
	, DefaultShmMode(InDefaultShmMode)
	, Buffers(std::make_shared<FSendBuffers>(MaxPooledChunks, ChunkHeaderSize + ChunkSize))
	, AckTimeoutMilliseconds(std::max(0, InAckTimeoutMilliseconds))
	, MemoryFile(std::move(MemoryFolder), PublisherId)
{
	std::fill(std::begin(LayerModes), std::end(LayerModes), static_cast<int>(eCAL::TLayer::smode_none));
}

FEcalPublisher::~FEcalPublisher()
{
	Close();
}

bool FEcalPublisher::Open(zmq::context_t& Context, std::string& OutError)
{
	std::lock_guard Lock(Mutex);
	if (EndpointPath.size() > MaxSocketPathLength())
	{
		OutError = "the endpoint path " + EndpointPath + " is too long for a socket";
		return false;
	}
	try
	{
		zmq::socket_t NewSocket(Context, zmq::socket_type::xpub);
		// Not verbose: the socket reports a subscription only when its first connection takes it
		// and an unsubscription only when the last one holding it leaves (see the notices below).
		NewSocket.set(zmq::sockopt::maxmsgsize, static_cast<int64_t>(GetMaxChunkMessageSize(TopicPrefix)));
		// The history depth bounds the queue in samples (see Send); chunks are never dropped singly.
		NewSocket.set(zmq::sockopt::sndhwm, 0);
		NewSocket.set(zmq::sockopt::linger, PublisherLingerMilliseconds);
		NewSocket.bind("ipc://" + EndpointPath);
		const std::string MonitorAddress = "inproc://zevwefta-ecal-monitor-" + std::to_string(PublisherId);
		zmq::socket_t NewMonitor = OpenSocketMonitor(Context, NewSocket, MonitorAddress, ZMQ_EVENT_ACCEPTED);
		Socket.emplace(std::move(NewSocket));
		Monitor.emplace(std::move(NewMonitor));
	}
	catch (const zmq::error_t& Error)
	{
		OutError = "cannot open the endpoint " + EndpointPath + ": " + Error.what();
		return false;
	}
	return true;
}

void FEcalPublisher::Close()
{
	std::lock_guard Lock(Mutex);
	if (CloseMonitoredSocket(Socket, Monitor))
	{
		// ZeroMQ removes the file later on its I/O thread. Removing it now keeps new subscribers
		// away and tells the connected ones that nothing follows what is still draining.
		::unlink(EndpointPath.c_str());
	}
	MemoryFile.Release();
}

bool FEcalPublisher::SetLayerMode(int Layer, int Mode)
{
	if (Mode < eCAL::TLayer::smode_none || Mode > eCAL::TLayer::smode_auto)
	{
		return false;
	}
	std::lock_guard Lock(Mutex);
	if (!Socket)
	{
		return false;
	}
	if (Layer == eCAL::TLayer::tlayer_all)
	{
		std::fill(std::begin(LayerModes), std::end(LayerModes), Mode);
		return true;
	}
	const int Index = LayerIndex(Layer);
	if (Index < 0)
	{
		return false;
	}
	LayerModes[Index] = Mode;
	return true;
}

bool FEcalPublisher::IsShmEnabled() const
{
	int Mode = LayerModes[LayerIndex(eCAL::TLayer::tlayer_shm)];
	if (Mode == eCAL::TLayer::smode_none)
	{
		Mode = DefaultShmMode;
	}
	return Mode == eCAL::TLayer::smode_on || Mode == eCAL::TLayer::smode_auto;
}

size_t FEcalPublisher::Send(const void* Buffer, size_t Length, long long Time)
{
	if (Buffer == nullptr && Length > 0)
	{
		return 0;
	}
	const auto Copy = [](void* Source, void* Destination, size_t Size) {
		if (Size > 0)
		{
			std::memcpy(Destination, Source, Size);
		}
		return true;
	};
	return Send(Length, Copy, const_cast<void*>(Buffer), Time);
}

size_t FEcalPublisher::Send(size_t Size, FWriteFunction Write, void* Writer, long long Time)
{
	std::lock_guard Lock(Mutex);
	if (!Socket || !IsShmEnabled())
	{
		return 0;
	}
	DrainSubscriptionNotices();
	if (SubscriberTokens.empty())
	{
		return 0;
	}
	// A full history drops the new sample, as a full queue of the middleware would.
	if (Qos.HistoryKind == eCAL::QOS::keep_last_history_qos &&
		Buffers->GetSamplesInFlight() >= std::max(1, Qos.HistoryDepth))
	{
		return 0;
	}

	FChunkHeader Header;
	Header.PublisherId = PublisherId;
	Header.Clock = Clock + 1;
	Header.Time = Time == -1 ? NowMicroseconds() : Time;
	Header.TotalSize = Size;
	bool bSent = false;
	if (Size > MemoryFileThreshold)
	{
		std::string Error;
		if (char* Memory = MemoryFile.Provide(Size, Error))
		{
			bSent = SendThroughMemoryFile(Header, Memory, Write, Writer);
		}
		else
		{
			LogError("CPublisher::Send on \"" + TopicName + "\": " + Error + "; the sample goes in chunks");
			bSent = SendInChunks(Header, Write, Writer);
		}
	}
	else
	{
		bSent = SendInChunks(Header, Write, Writer);
	}
	if (!bSent)
	{
		return 0;
	}
	Clock = Header.Clock;
	return Size;
}

bool FEcalPublisher::SendInChunks(const FChunkHeader& SampleHeader, FWriteFunction Write, void* Writer)
{
	const size_t Length = SampleHeader.TotalSize;
	// A writer fills one piece of memory: a sample of several chunks (one that found no memory
	// file) is written whole first.
	std::vector<char> Whole;
	const char* Bytes = nullptr;
	if (Length > ChunkSize)
	{
		Whole.resize(Length);
		if (!Write(Writer, Whole.data(), Length))
		{
			return false;
		}
		Bytes = Whole.data();
	}
	const std::shared_ptr<void> Sample = Buffers->BeginSample();
	FChunkHeader Header = SampleHeader;
	size_t Offset = 0;
	do
	{
		const size_t Size = std::min(ChunkSize, Length - Offset);
		Header.Offset = Offset;
		// One part per chunk, the header in front of the bytes in the buffer ZeroMQ takes over.
		zmq::message_t Chunk = Buffers->MakeChunk(ChunkHeaderSize + Size, Sample);
		EncodeChunkHeader(TopicPrefix, Header, Chunk.data());
		if (Bytes != nullptr)
		{
			std::memcpy(Chunk.data<char>() + ChunkHeaderSize, Bytes + Offset, Size);
		}
		else if (!Write(Writer, Chunk.data<char>() + ChunkHeaderSize, Size))
		{
			return false;
		}
		Socket->send(Chunk, zmq::send_flags::none);
		Offset += Size;
	} while (Offset < Length);
	return true;
}

bool FEcalPublisher::SendThroughMemoryFile(
	const FChunkHeader& SampleHeader, char* Memory, FWriteFunction Write, void* Writer)
{
	if (!Write(Writer, Memory, SampleHeader.TotalSize))
	{
		return false;
	}
	FChunkHeader Header = SampleHeader;
	Header.Kind = ChunkKindMemoryFile;
	const std::string& FileName = MemoryFile.GetFileName();
	const std::shared_ptr<void> Sample = Buffers->BeginSample();
	zmq::message_t Announcement = Buffers->MakeChunk(ChunkHeaderSize + FileName.size(), Sample);
	EncodeChunkHeader(TopicPrefix, Header, Announcement.data());
	std::memcpy(Announcement.data<char>() + ChunkHeaderSize, FileName.data(), FileName.size());
	Socket->send(Announcement, zmq::send_flags::none);
	AwaitAcknowledgements(Header.Clock);
	MemoryFile.TrimTo(MaxKeptMemoryFileBytes);
	return true;
}

void FEcalPublisher::AwaitAcknowledgements(int64_t SampleClock)
{
	if (AckTimeoutMilliseconds == 0)
	{
		// Configured not to wait: the next sample may overwrite what a subscriber still reads.
		return;
	}
	// Those connected now received the announcement; one that leaves is no longer waited for.
	PendingAcknowledgements = SubscriberTokens;
	PendingClock = SampleClock;
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(AckTimeoutMilliseconds);
	while (!PendingAcknowledgements.empty())
	{
		const auto Now = std::chrono::steady_clock::now();
		if (Now >= Deadline)
		{
			LogError("CPublisher::Send on \"" + TopicName + "\": " + std::to_string(PendingAcknowledgements.size()) +
				" subscriber(s) did not acknowledge the sample within " + std::to_string(AckTimeoutMilliseconds) +
				" ms");
			break;
		}
		zmq::pollitem_t Item{Socket->handle(), 0, ZMQ_POLLIN, 0};
		zmq::poll(&Item, 1,
			std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - Now) + std::chrono::milliseconds(1));
		DrainSubscriptionNotices();
	}
	PendingAcknowledgements.clear();
}

bool FEcalPublisher::IsSubscribed()
{
	std::lock_guard Lock(Mutex);
	if (!Socket)
	{
		return false;
	}
	DrainSubscriptionNotices();
	return !SubscriberTokens.empty();
}

void FEcalPublisher::Poll()
{
	std::unique_lock Lock(Mutex, std::try_to_lock);
	if (Lock.owns_lock() && Socket)
	{
		DrainSubscriptionNotices();
	}
}

void FEcalPublisher::DrainConnectionEvents()
{
	// An event is a part with the event's id and value (here the connection's descriptor),
	// followed by a part with the endpoint's address.
	zmq::message_t Event;
	while (Monitor->recv(Event, zmq::recv_flags::dontwait))
	{
		uint16_t Id = 0;
		int32_t Value = -1;
		if (Event.size() == sizeof(Id) + sizeof(Value))
		{
			std::memcpy(&Id, Event.data(), sizeof(Id));
			std::memcpy(&Value, Event.data<char>() + sizeof(Id), sizeof(Value));
		}
		while (Event.more() && Monitor->recv(Event, zmq::recv_flags::dontwait))
		{
		}
		if (Id == ZMQ_EVENT_ACCEPTED && Value >= 0)
		{
			EnlargeSendBuffer(Value);
		}
	}
}

void FEcalPublisher::DrainSubscriptionNotices()
{
	DrainConnectionEvents();
	// A notice is 1 (subscribe) or 0 (unsubscribe) followed by the subscription. Only subscriber
	// presences count: the plain topic prefix is shared by every subscriber of the topic.
	zmq::message_t Notice;
	while (Socket->recv(Notice, zmq::recv_flags::dontwait))
	{
		TakeNotice(Notice);
	}
}

void FEcalPublisher::TakeNotice(const zmq::message_t& Notice)
{
	if (const std::optional<FAcknowledgement> Acknowledgement = DecodeAcknowledgement(Notice.data(), Notice.size()))
	{
		if (Acknowledgement->PublisherId == PublisherId && Acknowledgement->Clock == PendingClock)
		{
			PendingAcknowledgements.erase(Acknowledgement->Token);
		}
		return;
	}
	const auto* Bytes = Notice.data<unsigned char>();
	if (Notice.size() != 1 + TopicPrefix.size() + SubscriberTokenSize ||
		std::memcmp(Bytes + 1, TopicPrefix.data(), TopicPrefix.size()) != 0)
	{
		return;
	}
	std::string Token(Notice.data<char>() + 1 + TopicPrefix.size(), SubscriberTokenSize);
	if (Bytes[0] == 1)
	{
		SubscriberTokens.insert(std::move(Token));
	}
	else if (Bytes[0] == 0)
	{
		PendingAcknowledgements.erase(Token);
		SubscriberTokens.erase(Token);
	}
}
} // namespace ZevEcal
