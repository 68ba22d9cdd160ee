/*
 * Makes random GUIDs from one process-wide 64-bit Mersenne Twister, seeded once from
 * std::random_device and guarded by a mutex, and prints them as 32 uppercase hex digits.
 */
#include "Misc/Guid.h"

#include <mutex>
#include <random>

FGuid FGuid::NewGuid()
{
	static std::mutex Mutex;
	static std::mt19937_64 Engine{std::random_device{}()};
	const std::lock_guard<std::mutex> Lock(Mutex);
	FGuid Guid;
	do
	{
		const uint64 High = Engine();
		const uint64 Low = Engine();
		Guid = FGuid(static_cast<uint32>(High >> 32), static_cast<uint32>(High), static_cast<uint32>(Low >> 32),
			static_cast<uint32>(Low));
	} while (!Guid.IsValid());
	return Guid;
}

FString FGuid::ToString() const
{
	return FString::Printf(TEXT("%08X%08X%08X%08X"), A, B, C, D);
}
