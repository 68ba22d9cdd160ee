/*
 * Appends each received event, tagged with this provider's name, to the recorded list in the order
 * of arrival.
 */
#include "AnalyticsRecorder.h"

void FRecordingAnalyticsProvider::RecordEvent(
	const FString& EventName, const TArray<FAnalyticsEventAttribute>& Attributes)
{
	Events.Add(FRecordedAnalyticsEvent{ProviderName, EventName, Attributes});
}
