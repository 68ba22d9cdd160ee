#pragma once

#include "AnalyticsRecorder.h"
#include "CoreMinimal.h"
#include "Interfaces/IAnalyticsProvider.h"

// The engine's analytics: available between Initialize and Shutdown (whoever plays the editor
// calls them; nothing starts analytics by itself). The provider records the events it is given,
// under the provider name "EngineAnalytics".
class ENGINE_API FEngineAnalytics
{
public:
	static void Initialize();
	static void Shutdown();
	static bool IsAvailable();
	// Stops when analytics are not available.
	static IAnalyticsProvider& GetProvider();
	// What the provider has recorded since Initialize; stops when analytics are not available.
	static FRecordingAnalyticsProvider& GetRecordingProvider();
};
