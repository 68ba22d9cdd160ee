/*
 * Owns one process-wide recording analytics provider in a function-local static. Initialize must
 * run once before GetProvider or GetRecordingProvider, whose checks fail otherwise. Shutdown
 * destroys the provider, after which Initialize may run again.
 */
#include "EngineAnalytics.h"

namespace
{
TUniquePtr<FRecordingAnalyticsProvider>& GetProviderHolder()
{
	static TUniquePtr<FRecordingAnalyticsProvider> Provider;
	return Provider;
}
}

void FEngineAnalytics::Initialize()
{
	checkf(!GetProviderHolder(), TEXT("FEngineAnalytics::Initialize: analytics already run"));
	GetProviderHolder() = MakeUnique<FRecordingAnalyticsProvider>(TEXT("EngineAnalytics"));
}

void FEngineAnalytics::Shutdown()
{
	GetProviderHolder().Reset();
}

bool FEngineAnalytics::IsAvailable()
{
	return GetProviderHolder().IsValid();
}

IAnalyticsProvider& FEngineAnalytics::GetProvider()
{
	return GetRecordingProvider();
}

FRecordingAnalyticsProvider& FEngineAnalytics::GetRecordingProvider()
{
	checkf(IsAvailable(), TEXT("FEngineAnalytics::GetProvider while analytics are not available"));
	return *GetProviderHolder();
}
