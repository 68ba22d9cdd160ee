/*
 * Implements eCAL::CPublisher as a handle into the library's entry table. Create loads the table
 * and obtains the handle. Every other call first requires a nonzero handle and then uses the table
 * already loaded. Quality of service is kept on the object and handed over only at Create, so
 * SetQOS succeeds only while no publisher is created. Moving transfers the handle and leaves the
 * source at 0, so only one object ever destroys it.
 */
#include <ecal/ecal_publisher.h>

#include "CoreLoader.h"

#include <utility>

namespace eCAL
{
namespace
{
FZevEcalQos ToTableQos(const QOS::SWriterQOS& Qos)
{
	return FZevEcalQos{
		static_cast<int32_t>(Qos.history_kind), Qos.history_kind_depth, static_cast<int32_t>(Qos.reliability)};
}

// The table's write callback: Writer is the CPayloadWriter passed to PublisherSendPayload, and it
// fills the Size bytes the library provides at Buffer.
int WritePayload(void* Writer, void* Buffer, size_t Size)
{
	// The middleware is C on this side of the table: nothing may leave the writer as an exception.
	try
	{
		return static_cast<CPayloadWriter*>(Writer)->WriteFull(Buffer, Size) ? 1 : 0;
	}
	catch (...)
	{
		return 0;
	}
}
} // namespace

CPublisher::CPublisher() = default;

CPublisher::~CPublisher()
{
	Destroy();
}

// rhs_ is left with handle 0, so its destructor's Destroy returns at once.
CPublisher::CPublisher(CPublisher&& rhs_) noexcept
	: Handle(std::exchange(rhs_.Handle, 0))
	, Qos(rhs_.Qos)
{
}

CPublisher& CPublisher::operator=(CPublisher&& rhs_) noexcept
{
	if (this != &rhs_)
	{
		// Releases this object's own handle before taking over rhs_'s.
		Destroy();
		Handle = std::exchange(rhs_.Handle, 0);
		Qos = rhs_.Qos;
	}
	return *this;
}

bool CPublisher::Create(const std::string& topic_name_)
{
	if (IsCreated())
	{
		return false;
	}
	// A handle that outlived Finalize refers to nothing any more.
	Handle = 0;
	const FZevEcalCoreTable* Table = ZevEcalImport::GetCoreTable("eCAL::CPublisher::Create");
	if (Table == nullptr)
	{
		return false;
	}
	const FZevEcalQos TableQos = ToTableQos(Qos);
	Handle = Table->PublisherCreate(topic_name_.data(), topic_name_.size(), &TableQos);
	return Handle != 0;
}

bool CPublisher::Destroy()
{
	if (Handle == 0)
	{
		return false;
	}
	// A handle exists only once the library was loaded.
	const bool bDestroyed = ZevEcalImport::GetLoadedCoreTable()->PublisherDestroy(Handle) != 0;
	// Cleared even when the library reports failure, so the handle is never used again.
	Handle = 0;
	return bDestroyed;
}

bool CPublisher::IsCreated() const
{
	return Handle != 0 && ZevEcalImport::GetLoadedCoreTable()->PublisherIsCreated(Handle) != 0;
}

bool CPublisher::SetQOS(const QOS::SWriterQOS& qos_)
{
	if (IsCreated())
	{
		return false;
	}
	Qos = qos_;
	return true;
}

bool CPublisher::SetLayerMode(TLayer::eTransportLayer layer_, TLayer::eSendMode mode_)
{
	return Handle != 0 &&
		ZevEcalImport::GetLoadedCoreTable()->PublisherSetLayerMode(
			Handle, static_cast<int>(layer_), static_cast<int>(mode_)) != 0;
}

size_t CPublisher::Send(const void* buf_, size_t len_, long long time_) const
{
	return Handle != 0 ? ZevEcalImport::GetLoadedCoreTable()->PublisherSend(Handle, buf_, len_, time_) : 0;
}

size_t CPublisher::Send(CPayloadWriter& payload_, long long time_) const
{
	if (Handle == 0)
	{
		return 0;
	}
	// The size is taken before sending; the library provides that many bytes and then calls
	// WritePayload to fill them.
	const size_t Size = payload_.GetSize();
	return ZevEcalImport::GetLoadedCoreTable()->PublisherSendPayload(Handle, Size, &WritePayload, &payload_, time_);
}

bool CPublisher::IsSubscribed() const
{
	return Handle != 0 && ZevEcalImport::GetLoadedCoreTable()->PublisherIsSubscribed(Handle) != 0;
}
} // namespace eCAL
