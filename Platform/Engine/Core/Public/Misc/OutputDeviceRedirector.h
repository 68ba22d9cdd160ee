#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDevice.h"

// Passes every log line to the output devices added to it (GLog is the one
// instance). A console device that writes "Category: Verbosity: text" lines to
// stderr is added from the start. Lines may come from any thread; devices
// receive them one at a time, and a device removed returns only after any line
// in progress has been delivered.
class CORE_API FOutputDeviceRedirector final : public FOutputDevice
{
public:
	static FOutputDeviceRedirector* Get();

	void AddOutputDevice(FOutputDevice* OutputDevice);
	void RemoveOutputDevice(FOutputDevice* OutputDevice);
	[[nodiscard]] bool IsRedirectingTo(FOutputDevice* OutputDevice) const;

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	void Flush() override;
	bool CanBeUsedOnAnyThread() const override { return true; }
	bool CanBeUsedOnMultipleThreads() const override { return true; }

	// The stderr device present from the start; tests may remove it to keep their output quiet.
	static FOutputDevice* GetConsoleOutputDevice();

private:
	FOutputDeviceRedirector();
	struct FImpl;
	FImpl* Impl;
};
