#pragma once

// A test hook of the stand-in, outside the eCAL API: libecal_core.so reports the calls that shape
// the link (initialisation, creation with its quality of service, layer modes) to an observer, so
// that tests can check what a program handed the middleware. The real middleware has no such
// hook; nothing but tests may use it.

#include "EcalCoreTable.h"

#include <cstddef>

extern "C"
{
#define ZEV_ECAL_SET_CALL_OBSERVER_SYMBOL "ZevEcalSetCallObserver"

	// Every function is called on the calling thread, before the call takes effect, whether it
	// then succeeds or not. Topics are not terminated.
	struct FZevEcalCallObserver
	{
		void* User;
		void (*Initialize)(
			void* User, int ArgumentCount, const char* const* Arguments, const char* UnitName, unsigned int Components);
		void (*PublisherCreate)(void* User, const char* Topic, size_t TopicLength, const FZevEcalQos* Qos);
		void (*SubscriberCreate)(void* User, const char* Topic, size_t TopicLength, const FZevEcalQos* Qos);
		void (*PublisherSetLayerMode)(void* User, const char* Topic, size_t TopicLength, int Layer, int Mode);
	};

	// Installs the observer (null removes it); the object must outlive its installation.
	typedef void (*FZevEcalSetCallObserverFunction)(const FZevEcalCallObserver* Observer);
}
