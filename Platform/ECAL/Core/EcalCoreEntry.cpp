// The library's only exported symbol: the table of entry points that the import library calls.
// No exception leaves through it; failures become the API's failure values and a line on stderr.

#include "../Shared/EcalCoreTable.h"
#include "CallObserver.h"
#include "EcalLog.h"
#include "EcalPublisher.h"
#include "EcalRuntime.h"
#include "EcalSubscriber.h"

#include <cstring>
#include <exception>
#include <string>

namespace ZevEcal
{
namespace
{
// Turns any exception from Function into one stderr line naming Operation, then returns the given
// Failure value, so no exception crosses the table into the caller.
template <typename TResult, typename TFunction>
TResult Guarded(const char* Operation, TResult Failure, TFunction&& Function)
{
	try
	{
		return Function();
	}
	catch (const std::exception& Exception)
	{
		LogError(std::string(Operation) + " failed: " + Exception.what());
	}
	catch (...)
	{
		LogError(std::string(Operation) + " failed");
	}
	return Failure;
}

// The unit name is only reported to the test hook: nothing monitors units here.
int Initialize(int ArgumentCount, const char* const* Arguments, const char* UnitName, unsigned int Components)
{
	// Reported before the guarded call, so the hook also sees calls that then fail.
	ObserveInitialize(ArgumentCount, Arguments, UnitName, Components);
	return Guarded("Initialize", -1, [&] {
		return FEcalRuntime::Get().Initialize(ArgumentCount, Arguments, Components);
	});
}

int Finalize(unsigned int /*Components: the last Finalize ends every component*/)
{
	// Here 1 is the failure value, unlike the -1 of Initialize.
	return Guarded("Finalize", 1, [] {
		return FEcalRuntime::Get().Finalize();
	});
}

int IsInitialized()
{
	return FEcalRuntime::Get().IsInitialized() ? 1 : 0;
}

int64_t GetConfigValue(const char* Key, char* Buffer, size_t BufferSize)
{
	// Returns the value's full length even when BufferSize is smaller, copies only what fits and
	// adds no terminating null. A null Buffer just asks for the length, and a missing key gives
	// -1. With a five-byte value and an eight-byte buffer, five bytes are copied and 5 is
	// returned; with a three-byte buffer, three are copied and 5 is still returned.
	return Guarded("GetConfigValue", int64_t(-1), [&]() -> int64_t {
		// A null key is looked up as the empty key.
		const std::optional<std::string> Value = FEcalRuntime::Get().GetConfigValue(Key != nullptr ? Key : "");
		if (!Value)
		{
			return -1;
		}
		if (Buffer != nullptr)
		{
			std::memcpy(Buffer, Value->data(), std::min(BufferSize, Value->size()));
		}
		return static_cast<int64_t>(Value->size());
	});
}

uint64_t PublisherCreate(const char* TopicName, size_t TopicLength, const FZevEcalQos* Qos)
{
	// The observer sees Qos first; the create below dereferences it, so a caller must pass a
	// non-null one.
	ObservePublisherCreate(std::string_view(TopicName, TopicLength), Qos);
	return Guarded("CPublisher::Create", uint64_t(0), [&] {
		return FEcalRuntime::Get().CreatePublisher(std::string(TopicName, TopicLength), *Qos);
	});
}

int PublisherDestroy(uint64_t Handle)
{
	return Guarded("CPublisher::Destroy", 0, [&] {
		return FEcalRuntime::Get().DestroyPublisher(Handle) ? 1 : 0;
	});
}

int PublisherIsCreated(uint64_t Handle)
{
	return FEcalRuntime::Get().FindPublisher(Handle) ? 1 : 0;
}

int PublisherSetLayerMode(uint64_t Handle, int Layer, int Mode)
{
	const std::shared_ptr<FEcalPublisher> Publisher = FEcalRuntime::Get().FindPublisher(Handle);
	// Only calls on a live publisher reach the observer, and they reach it before the layer and
	// mode are checked.
	if (Publisher)
	{
		ObservePublisherSetLayerMode(Publisher->GetTopicName(), Layer, Mode);
	}
	return Publisher && Publisher->SetLayerMode(Layer, Mode) ? 1 : 0;
}

size_t PublisherSend(uint64_t Handle, const void* Buffer, size_t Length, long long Time)
{
	return Guarded("CPublisher::Send", size_t(0), [&]() -> size_t {
		// The shared pointer keeps the publisher alive through the send even if another thread
		// destroys its handle meanwhile.
		const std::shared_ptr<FEcalPublisher> Publisher = FEcalRuntime::Get().FindPublisher(Handle);
		return Publisher ? Publisher->Send(Buffer, Length, Time) : 0;
	});
}

size_t PublisherSendPayload(
	uint64_t Handle, size_t Size, FZevEcalPayloadWriteFunction Write, void* Writer, long long Time)
{
	return Guarded("CPublisher::Send", size_t(0), [&]() -> size_t {
		const std::shared_ptr<FEcalPublisher> Publisher = FEcalRuntime::Get().FindPublisher(Handle);
		if (!Publisher || Write == nullptr)
		{
			return 0;
		}
		// Adapts the table's int-returning writer to the publisher's bool callback. It lives on
		// this stack, which covers every use, since the publisher calls Write only inside Send.
		struct FTableWriter
		{
			FZevEcalPayloadWriteFunction Write;
			void* Writer;
		} TableWriter{Write, Writer};
		const auto Forward = [](void* Context, void* Destination, size_t Bytes) {
			const auto* Target = static_cast<FTableWriter*>(Context);
			return Target->Write(Target->Writer, Destination, Bytes) != 0;
		};
		return Publisher->Send(Size, Forward, &TableWriter, Time);
	});
}

int PublisherIsSubscribed(uint64_t Handle)
{
	return Guarded("CPublisher::IsSubscribed", 0, [&] {
		const std::shared_ptr<FEcalPublisher> Publisher = FEcalRuntime::Get().FindPublisher(Handle);
		return Publisher && Publisher->IsSubscribed() ? 1 : 0;
	});
}

// The reader's quality of service has no effect (publishers bound the queues); only the test hook sees it.
uint64_t SubscriberCreate(const char* TopicName, size_t TopicLength, const FZevEcalQos* Qos)
{
	ObserveSubscriberCreate(std::string_view(TopicName, TopicLength), Qos);
	return Guarded("CSubscriber::Create", uint64_t(0), [&] {
		return FEcalRuntime::Get().CreateSubscriber(std::string(TopicName, TopicLength));
	});
}

int SubscriberDestroy(uint64_t Handle)
{
	return Guarded("CSubscriber::Destroy", 0, [&] {
		return FEcalRuntime::Get().DestroySubscriber(Handle) ? 1 : 0;
	});
}

int SubscriberIsCreated(uint64_t Handle)
{
	return FEcalRuntime::Get().FindSubscriber(Handle) ? 1 : 0;
}

int SubscriberSetCallback(uint64_t Handle, FZevEcalReceiveFunction Function, void* User)
{
	const std::shared_ptr<FEcalSubscriber> Subscriber = FEcalRuntime::Get().FindSubscriber(Handle);
	// Unguarded: the subscriber's own result is returned as it is.
	return Subscriber ? Subscriber->SetCallback(Function, User) : 0;
}

// Filled by position, so the entries must stay in the field order of FZevEcalCoreTable, after its
// version and size.
const FZevEcalCoreTable CoreTable = {
	ZEV_ECAL_CORE_TABLE_VERSION,
	sizeof(FZevEcalCoreTable),
	&Initialize,
	&Finalize,
	&IsInitialized,
	&GetConfigValue,
	&PublisherCreate,
	&PublisherDestroy,
	&PublisherIsCreated,
	&PublisherSetLayerMode,
	&PublisherSend,
	&PublisherIsSubscribed,
	&PublisherSendPayload,
	&SubscriberCreate,
	&SubscriberDestroy,
	&SubscriberIsCreated,
	&SubscriberSetCallback,
};
} // namespace
} // namespace ZevEcal

extern "C" __attribute__((visibility("default"))) const FZevEcalCoreTable* ZevEcalCoreGetTable(uint32_t Version)
{
	// A caller built for another table version gets null rather than a table of a different
	// layout.
	return Version == ZEV_ECAL_CORE_TABLE_VERSION ? &ZevEcal::CoreTable : nullptr;
}
