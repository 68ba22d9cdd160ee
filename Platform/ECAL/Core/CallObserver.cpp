/*
 * Passes each observed call to one installed table of function pointers, skipping any entry left
 * null. The table is held by pointer, not copied, so it must stay valid until it is replaced.
 * Every report runs under one mutex, which serializes reports across threads and makes replacing
 * the table wait for a report in progress.
 */
#include "CallObserver.h"

#include <mutex>

namespace ZevEcal
{
namespace
{
// Held while the observer runs, so that removing it waits for a report in progress.
std::mutex ObserverMutex;
const FZevEcalCallObserver* Observer = nullptr;

template <typename TFunction>
void Report(TFunction&& Function)
{
	std::lock_guard Lock(ObserverMutex);
	if (Observer != nullptr)
	{
		Function(*Observer);
	}
}
} // namespace

void ObserveInitialize(int ArgumentCount, const char* const* Arguments, const char* UnitName, unsigned int Components)
{
	Report([&](const FZevEcalCallObserver& Target) {
		if (Target.Initialize != nullptr)
		{
			Target.Initialize(Target.User, ArgumentCount, Arguments, UnitName, Components);
		}
	});
}

void ObservePublisherCreate(std::string_view Topic, const FZevEcalQos* Qos)
{
	Report([&](const FZevEcalCallObserver& Target) {
		if (Target.PublisherCreate != nullptr)
		{
			// The topic goes as a pointer and a length because a string_view need not end in a
			// null character.
			Target.PublisherCreate(Target.User, Topic.data(), Topic.size(), Qos);
		}
	});
}

void ObserveSubscriberCreate(std::string_view Topic, const FZevEcalQos* Qos)
{
	Report([&](const FZevEcalCallObserver& Target) {
		if (Target.SubscriberCreate != nullptr)
		{
			Target.SubscriberCreate(Target.User, Topic.data(), Topic.size(), Qos);
		}
	});
}

void ObservePublisherSetLayerMode(std::string_view Topic, int Layer, int Mode)
{
	Report([&](const FZevEcalCallObserver& Target) {
		if (Target.PublisherSetLayerMode != nullptr)
		{
			Target.PublisherSetLayerMode(Target.User, Topic.data(), Topic.size(), Layer, Mode);
		}
	});
}
} // namespace ZevEcal

extern "C" __attribute__((visibility("default"))) void ZevEcalSetCallObserver(const FZevEcalCallObserver* NewObserver)
{
	std::lock_guard Lock(ZevEcal::ObserverMutex);
	// A null pointer removes the observer; once this returns, no later report reaches the old
	// table.
	ZevEcal::Observer = NewObserver;
}
