#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

// A moment in UTC, counted in ticks of 100 nanoseconds since 0001-01-01 00:00:00, as the engine
// counts it. Only what file time stamps need.
struct CORE_API FDateTime
{
	FDateTime() = default;
	explicit FDateTime(int64 InTicks)
		: Ticks(InTicks)
	{
	}
	FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0);

	static FDateTime MinValue() { return FDateTime(0); }
	static FDateTime FromUnixTimestamp(int64 UnixTime);

	int64 GetTicks() const { return Ticks; }
	int64 ToUnixTimestamp() const;

	// "yyyy.mm.dd-hh.mm.ss", the engine's default text form.
	FString ToString() const;

	bool operator==(const FDateTime& Other) const { return Ticks == Other.Ticks; }
	bool operator<(const FDateTime& Other) const { return Ticks < Other.Ticks; }

private:
	int64 Ticks = 0;
};
