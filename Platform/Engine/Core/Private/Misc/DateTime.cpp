/*
 * Converts between a tick count (100-nanosecond steps since 0001-01-01 00:00:00) and calendar
 * dates, Unix timestamps and a text form, using std::chrono's civil-date types for the calendar
 * arithmetic.
 */
#include "Misc/DateTime.h"

#include <chrono>

namespace
{
constexpr int64 TicksPerSecond = 10'000'000;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64 UnixEpochDays = 719'162;

std::chrono::sys_days ToSysDays(int64 DaysSinceYearOne)
{
	// Shifts a day count from year one onto the Unix epoch that sys_days counts from, so 719162
	// maps to 1970-01-01.
	return std::chrono::sys_days(std::chrono::days(DaysSinceYearOne - UnixEpochDays));
}
} // namespace

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second)
{
	const std::chrono::sys_days Date = std::chrono::year(Year) / std::chrono::month(Month) / std::chrono::day(Day);
	const int64 Days = Date.time_since_epoch().count() + UnixEpochDays;
	// Example: 1970-01-01 00:00:01 gives Days = 719162 and Ticks = 719162 * 86400 * 10^7 + 10^7.
	Ticks = ((Days * 24 + Hour) * 60 + Minute) * 60 * TicksPerSecond + Second * TicksPerSecond;
}

FDateTime FDateTime::FromUnixTimestamp(int64 UnixTime)
{
	return FDateTime((UnixEpochDays * 86'400 + UnixTime) * TicksPerSecond);
}

int64 FDateTime::ToUnixTimestamp() const
{
	return Ticks / TicksPerSecond - UnixEpochDays * 86'400;
}

FString FDateTime::ToString() const
{
	// Integer division drops sub-second ticks. The text is year.month.day-hour.minute.second, with
	// each part zero-padded.
	const int64 Seconds = Ticks / TicksPerSecond;
	const int64 Days = Seconds / 86'400;
	const int64 SecondOfDay = Seconds % 86'400;
	const std::chrono::year_month_day Date(ToSysDays(Days));
	return FString::Printf(TEXT("%04d.%02d.%02d-%02d.%02d.%02d"), static_cast<int32>(Date.year()),
		static_cast<int32>(static_cast<unsigned>(Date.month())), static_cast<int32>(static_cast<unsigned>(Date.day())),
		static_cast<int32>(SecondOfDay / 3600), static_cast<int32>(SecondOfDay / 60 % 60),
		static_cast<int32>(SecondOfDay % 60));
}
