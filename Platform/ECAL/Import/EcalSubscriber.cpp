#include <ecal/ecal_subscriber.h>

#include "CoreLoader.h"

#include <utility>
#include <vector>

namespace eCAL
{
// Holds a receive callback at a fixed address that the library calls back with.
struct CSubscriber::SCallbackSlot
{
	ReceiveCallbackT Callback;
	// Slots replaced from inside a running callback; freed once no callback can be running.
	std::vector<std::unique_ptr<SCallbackSlot>> Retired;

	static void Invoke(void* User, const char* TopicName, const SReceiveCallbackData* Data)
	{
		static_cast<SCallbackSlot*>(User)->Callback(TopicName, Data);
	}
};

namespace
{
FZevEcalQos ToTableQos(const QOS::SReaderQOS& Qos)
{
	return FZevEcalQos{
		static_cast<int32_t>(Qos.history_kind), Qos.history_kind_depth, static_cast<int32_t>(Qos.reliability)};
}

// SubscriberSetCallback's result when called from the subscriber's own running callback.
constexpr int SetFromOwnCallback = 2;
} // namespace

CSubscriber::CSubscriber() = default;

CSubscriber::~CSubscriber()
{
	Destroy();
}

CSubscriber::CSubscriber(CSubscriber&& rhs_) noexcept
	: Handle(std::exchange(rhs_.Handle, 0))
	, Qos(rhs_.Qos)
	, CallbackSlot(std::move(rhs_.CallbackSlot))
{
}

CSubscriber& CSubscriber::operator=(CSubscriber&& rhs_) noexcept
{
	if (this != &rhs_)
	{
		Destroy();
		Handle = std::exchange(rhs_.Handle, 0);
		Qos = rhs_.Qos;
		CallbackSlot = std::move(rhs_.CallbackSlot);
	}
	return *this;
}

bool CSubscriber::Create(const std::string& topic_name_)
{
	if (IsCreated())
	{
		return false;
	}
	// A handle that outlived Finalize refers to nothing any more.
	Handle = 0;
	const FZevEcalCoreTable* Table = ZevEcalImport::GetCoreTable("eCAL::CSubscriber::Create");
	if (Table == nullptr)
	{
		return false;
	}
	const FZevEcalQos TableQos = ToTableQos(Qos);
	Handle = Table->SubscriberCreate(topic_name_.data(), topic_name_.size(), &TableQos);
	return Handle != 0;
}

bool CSubscriber::Destroy()
{
	if (Handle == 0)
	{
		return false;
	}
	// Returns once the callback is not running, unless called from the callback itself.
	const bool bDestroyed = ZevEcalImport::GetLoadedCoreTable()->SubscriberDestroy(Handle) != 0;
	Handle = 0;
	return bDestroyed;
}

bool CSubscriber::IsCreated() const
{
	return Handle != 0 && ZevEcalImport::GetLoadedCoreTable()->SubscriberIsCreated(Handle) != 0;
}

bool CSubscriber::SetQOS(const QOS::SReaderQOS& qos_)
{
	if (IsCreated())
	{
		return false;
	}
	Qos = qos_;
	return true;
}

bool CSubscriber::AddReceiveCallback(ReceiveCallbackT callback_)
{
	if (Handle == 0 || !callback_)
	{
		return false;
	}
	auto NewSlot = std::make_unique<SCallbackSlot>();
	NewSlot->Callback = std::move(callback_);
	const int Result =
		ZevEcalImport::GetLoadedCoreTable()->SubscriberSetCallback(Handle, &SCallbackSlot::Invoke, NewSlot.get());
	if (Result == 0)
	{
		return false;
	}
	if (Result == SetFromOwnCallback && CallbackSlot)
	{
		NewSlot->Retired = std::move(CallbackSlot->Retired);
		NewSlot->Retired.push_back(std::move(CallbackSlot));
	}
	CallbackSlot = std::move(NewSlot);
	return true;
}

bool CSubscriber::RemReceiveCallback()
{
	if (Handle == 0)
	{
		return false;
	}
	const int Result = ZevEcalImport::GetLoadedCoreTable()->SubscriberSetCallback(Handle, nullptr, nullptr);
	if (Result == 0)
	{
		return false;
	}
	if (Result != SetFromOwnCallback)
	{
		CallbackSlot.reset();
	}
	return true;
}
} // namespace eCAL
