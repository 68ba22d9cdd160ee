/*
 * Declares the one method a provider must implement, which takes an event name and its attribute
 * list. It also adds non-virtual shortcuts that build that list and forward to it.
 */
#pragma once

#include "AnalyticsEventAttribute.h"
#include "CoreMinimal.h"

// Where analytics events go.
class IAnalyticsProvider
{
public:
	virtual ~IAnalyticsProvider() = default;

	virtual void RecordEvent(const FString& EventName, const TArray<FAnalyticsEventAttribute>& Attributes) = 0;

	// Each shortcut wraps its attributes into an array, empty or holding one entry, and calls the
	// virtual overload. A subclass that overrides it needs a using-declaration to keep these
	// callable on itself.
	void RecordEvent(const FString& EventName) { RecordEvent(EventName, TArray<FAnalyticsEventAttribute>()); }
	void RecordEvent(const FString& EventName, const FAnalyticsEventAttribute& Attribute)
	{
		TArray<FAnalyticsEventAttribute> Attributes;
		Attributes.Add(Attribute);
		RecordEvent(EventName, Attributes);
	}
	void RecordEvent(const FString& EventName, const FString& AttributeName, const FString& AttributeValue)
	{
		RecordEvent(EventName, FAnalyticsEventAttribute(AttributeName, AttributeValue));
	}
};
