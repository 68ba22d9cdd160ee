/*
 * Records, for tests, the calls that libecal_core.so reports through its call-observer hook. The
 * constructor fills an FZevEcalCallObserver whose captureless lambdas get FState back through
 * User. It then finds the hook's setter in the library and installs the observer, and the
 * destructor removes it. The callbacks run on whichever thread made the call, so they and the
 * getters share FState::Mutex, and the getters return copies. FState sits on the heap, so the
 * address given as User stays fixed while the recorder lives.
 */
#include "EcalCallRecorder.h"

#include "../Shared/EcalCallObserver.h"

#include <dlfcn.h>

namespace ZevEcalTesting
{
struct FEcalCallRecorder::FState
{
	// Mutable so the const getters can lock it.
	mutable std::mutex Mutex;
	std::vector<FRecordedInitialize> InitializeCalls;
	std::vector<FRecordedEndpoint> Publishers;
	std::vector<FRecordedEndpoint> Subscribers;
	FZevEcalCallObserver Observer = {};
	FZevEcalSetCallObserverFunction SetObserver = nullptr;
};

namespace
{
FRecordedQos ToRecorded(const FZevEcalQos* Qos)
{
	// A null quality of service is recorded as all zeros.
	return Qos != nullptr ? FRecordedQos{Qos->HistoryKind, Qos->HistoryDepth, Qos->Reliability} : FRecordedQos{};
}

FZevEcalSetCallObserverFunction FindSetObserver()
{
	// The handle stays open: the library stays loaded for the life of the process anyway.
	void* Library = ::dlopen(ZEV_ECAL_CORE_LIBRARY_NAME, RTLD_NOW | RTLD_NOLOAD);
	if (Library == nullptr)
	{
		Library = ::dlopen(ZEV_ECAL_CORE_LIBRARY_NAME, RTLD_NOW);
	}
	return Library != nullptr
		? reinterpret_cast<FZevEcalSetCallObserverFunction>(::dlsym(Library, ZEV_ECAL_SET_CALL_OBSERVER_SYMBOL))
		: nullptr;
}
} // namespace

FEcalCallRecorder::FEcalCallRecorder()
	: State(std::make_unique<FState>())
{
	State->Observer.User = State.get();
	State->Observer.Initialize =
		[](void* User, int ArgumentCount, const char* const* Arguments, const char* UnitName, unsigned int Components) {
		FRecordedInitialize Call;
		// A null argument array records no arguments even when ArgumentCount is positive; a null
		// entry is recorded as an empty string.
		for (int Index = 0; Index < ArgumentCount && Arguments != nullptr; ++Index)
		{
			Call.Arguments.emplace_back(Arguments[Index] != nullptr ? Arguments[Index] : "");
		}
		// UnitName stays an empty optional for null, so tests can tell it from an empty name.
		if (UnitName != nullptr)
		{
			Call.UnitName = UnitName;
		}
		Call.Components = Components;
		FState& Recorded = *static_cast<FState*>(User);
		std::lock_guard Lock(Recorded.Mutex);
		Recorded.InitializeCalls.push_back(std::move(Call));
	};
	State->Observer.PublisherCreate = [](void* User, const char* Topic, size_t TopicLength, const FZevEcalQos* Qos) {
		FState& Recorded = *static_cast<FState*>(User);
		std::lock_guard Lock(Recorded.Mutex);
		Recorded.Publishers.push_back(FRecordedEndpoint{std::string(Topic, TopicLength), ToRecorded(Qos), {}});
	};
	State->Observer.SubscriberCreate = [](void* User, const char* Topic, size_t TopicLength, const FZevEcalQos* Qos) {
		FState& Recorded = *static_cast<FState*>(User);
		std::lock_guard Lock(Recorded.Mutex);
		Recorded.Subscribers.push_back(FRecordedEndpoint{std::string(Topic, TopicLength), ToRecorded(Qos), {}});
	};
	State->Observer.PublisherSetLayerMode = [](void* User, const char* Topic, size_t TopicLength, int Layer, int Mode) {
		FState& Recorded = *static_cast<FState*>(User);
		std::lock_guard Lock(Recorded.Mutex);
		// The latest publisher of the topic is the one being set up.
		const std::string Name(Topic, TopicLength);
		// Searches from the newest entry, so with two publishers on one topic the modes go to the
		// one created last; a mode for a topic with no recorded publisher is dropped.
		for (auto It = Recorded.Publishers.rbegin(); It != Recorded.Publishers.rend(); ++It)
		{
			if (It->Topic == Name)
			{
				It->LayerModes.push_back(FRecordedLayerMode{Layer, Mode});
				return;
			}
		}
	};
	// Null when the library cannot be loaded or lacks the hook; nothing is then recorded and
	// IsAttached returns false.
	State->SetObserver = FindSetObserver();
	if (State->SetObserver != nullptr)
	{
		State->SetObserver(&State->Observer);
	}
}

FEcalCallRecorder::~FEcalCallRecorder()
{
	if (State->SetObserver != nullptr)
	{
		// Removed before FState is freed, because the library holds the observer's address and
		// User pointer.
		State->SetObserver(nullptr);
	}
}

bool FEcalCallRecorder::IsAttached() const
{
	return State->SetObserver != nullptr;
}

std::vector<FRecordedInitialize> FEcalCallRecorder::GetInitializeCalls() const
{
	std::lock_guard Lock(State->Mutex);
	return State->InitializeCalls;
}

std::vector<FRecordedEndpoint> FEcalCallRecorder::GetPublishers() const
{
	std::lock_guard Lock(State->Mutex);
	return State->Publishers;
}

std::vector<FRecordedEndpoint> FEcalCallRecorder::GetSubscribers() const
{
	std::lock_guard Lock(State->Mutex);
	return State->Subscribers;
}
} // namespace ZevEcalTesting
