#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IAnalyticsProvider.h"

// One event as a provider received it.
struct FRecordedAnalyticsEvent
{
	FString ProviderName;
	FString EventName;
	TArray<FAnalyticsEventAttribute> Attributes;
};

// The stand-in's analytics provider: it keeps the events it receives instead of sending them.
class ANALYTICS_API FRecordingAnalyticsProvider : public IAnalyticsProvider
{
public:
	explicit FRecordingAnalyticsProvider(const FString& InProviderName)
		: ProviderName(InProviderName)
	{
	}

	using IAnalyticsProvider::RecordEvent;
	void RecordEvent(const FString& EventName, const TArray<FAnalyticsEventAttribute>& Attributes) override;

	const FString& GetProviderName() const { return ProviderName; }
	const TArray<FRecordedAnalyticsEvent>& GetRecordedEvents() const { return Events; }
	void ResetRecordedEvents() { Events.Reset(); }

private:
	FString ProviderName;
	TArray<FRecordedAnalyticsEvent> Events;
};
