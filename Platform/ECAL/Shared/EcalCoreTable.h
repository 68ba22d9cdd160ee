#pragma once

// The entry points that libecal_core.so exports to the import library, as one versioned table of
// C functions so that the library can be loaded late and checked before its first use.

#include <ecal/ecal_callback.h>

#include <cstddef>
#include <cstdint>

extern "C"
{
#define ZEV_ECAL_CORE_TABLE_VERSION 2u
#define ZEV_ECAL_CORE_TABLE_SYMBOL "ZevEcalCoreGetTable"
#define ZEV_ECAL_CORE_LIBRARY_NAME "libecal_core.so"

	// Quality of service as plain integers (the eCAL enumerations' values).
	struct FZevEcalQos
	{
		int32_t HistoryKind;
		int32_t HistoryDepth;
		int32_t Reliability;
	};

	// Called on the subscriber's thread for each sample; User is the pointer given with it.
	// Writes a payload of Size bytes into Buffer; returns 0 when it could not.
	typedef int (*FZevEcalPayloadWriteFunction)(void* Writer, void* Buffer, size_t Size);

	typedef void (*FZevEcalReceiveFunction)(void* User, const char* TopicName, const eCAL::SReceiveCallbackData* Data);

	// Handles are never 0 and never reused within a process.
	struct FZevEcalCoreTable
	{
		uint32_t Version;
		uint32_t Size;

		int (*Initialize)(
			int ArgumentCount, const char* const* Arguments, const char* UnitName, unsigned int Components);
		int (*Finalize)(unsigned int Components);
		int (*IsInitialized)(void);

		// Writes the value of a configuration key ("section/key") and returns its length, or -1 when
		// the key is not set; at most BufferSize bytes are written, without a terminator.
		int64_t (*GetConfigValue)(const char* Key, char* Buffer, size_t BufferSize);

		uint64_t (*PublisherCreate)(const char* TopicName, size_t TopicLength, const FZevEcalQos* Qos);
		int (*PublisherDestroy)(uint64_t Handle);
		int (*PublisherIsCreated)(uint64_t Handle);
		int (*PublisherSetLayerMode)(uint64_t Handle, int Layer, int Mode);
		size_t (*PublisherSend)(uint64_t Handle, const void* Buffer, size_t Length, long long Time);
		int (*PublisherIsSubscribed)(uint64_t Handle);
		// Provides Size bytes and has Write fill them; returns Size, or 0 when nothing was sent.
		size_t (*PublisherSendPayload)(
			uint64_t Handle, size_t Size, FZevEcalPayloadWriteFunction Write, void* Writer, long long Time);

		uint64_t (*SubscriberCreate)(const char* TopicName, size_t TopicLength, const FZevEcalQos* Qos);
		int (*SubscriberDestroy)(uint64_t Handle);
		int (*SubscriberIsCreated)(uint64_t Handle);
		// A null Function removes the callback. Returns once no earlier callback is running.
		int (*SubscriberSetCallback)(uint64_t Handle, FZevEcalReceiveFunction Function, void* User);
	};

	typedef const FZevEcalCoreTable* (*FZevEcalCoreGetTableFunction)(uint32_t Version);
}
