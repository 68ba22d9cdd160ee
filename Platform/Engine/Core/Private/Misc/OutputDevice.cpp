/*
 * Routes log lines through one redirector, which passes each line to its registered output
 * devices, starting with a built-in stderr device. The redirector and the stderr device are
 * created on first use and never freed. A recursive mutex serializes registering, serializing and
 * flushing. EmitFatal writes fatal text through the redirector, also writes it straight to stderr
 * if that device was removed, and then flushes both.
 */
#include "Misc/OutputDevice.h"

#include "Containers/StringConv.h"
#include "Logging/FatalOutput.h"
#include "Misc/OutputDeviceRedirector.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <vector>

namespace
{
// Prints "Category: Verbosity: text" (the verbosity left out for Log, the
// category for NAME_None) to stderr in UTF-8.
class FOutputDeviceStdErr final : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		FString Line;
		if (!Category.IsNone())
		{
			Line += Category.ToString();
			Line += TEXT(": ");
		}
		// VerbosityMask strips the flag bits, so Log combined with flags still leaves out the
		// verbosity label.
		if ((Verbosity & ELogVerbosity::VerbosityMask) != ELogVerbosity::Log)
		{
			Line += ::ToString(Verbosity);
			Line += TEXT(": ");
		}
		Line += V;
		Line += TEXT("\n");
		const FTCHARToUTF8 Utf8(*Line, Line.Len());
		// Length counts only the converted bytes, so no terminating NUL reaches stderr.
		std::fwrite(Utf8.Get(), 1, static_cast<SIZE_T>(Utf8.Length()), stderr);
	}

	void Flush() override { std::fflush(stderr); }
	bool CanBeUsedOnAnyThread() const override { return true; }
	bool CanBeUsedOnMultipleThreads() const override { return true; }
};

FOutputDeviceStdErr& GetStdErrDevice()
{
	// Heap-allocated and never deleted, so it stays usable during static destruction.
	static FOutputDeviceStdErr* Device = new FOutputDeviceStdErr();
	return *Device;
}
} // namespace

FOutputDevice::~FOutputDevice() = default;

struct FOutputDeviceRedirector::FImpl
{
	// Recursive, so that a device may log while it handles a line.
	mutable std::recursive_mutex Mutex;
	std::vector<FOutputDevice*> Devices;
};

FOutputDeviceRedirector::FOutputDeviceRedirector()
	: Impl(new FImpl())
{
	// Every new redirector starts out writing to stderr; RemoveOutputDevice can take that device
	// off.
	Impl->Devices.push_back(&GetStdErrDevice());
}

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Never destroyed: threads may log during static destruction.
	static FOutputDeviceRedirector* Instance = new FOutputDeviceRedirector();
	return Instance;
}

FOutputDevice* FOutputDeviceRedirector::GetConsoleOutputDevice()
{
	return &GetStdErrDevice();
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* OutputDevice)
{
	// Null is ignored, and a device already present is not added again, so each line reaches a
	// device at most once per call.
	if (!OutputDevice)
	{
		return;
	}
	std::lock_guard Lock(Impl->Mutex);
	if (std::find(Impl->Devices.begin(), Impl->Devices.end(), OutputDevice) == Impl->Devices.end())
	{
		Impl->Devices.push_back(OutputDevice);
	}
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* OutputDevice)
{
	std::lock_guard Lock(Impl->Mutex);
	// Removing a device that is not registered does nothing.
	Impl->Devices.erase(std::remove(Impl->Devices.begin(), Impl->Devices.end(), OutputDevice), Impl->Devices.end());
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* OutputDevice) const
{
	std::lock_guard Lock(Impl->Mutex);
	return std::find(Impl->Devices.begin(), Impl->Devices.end(), OutputDevice) != Impl->Devices.end();
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	std::lock_guard Lock(Impl->Mutex);
	// A device may remove itself (or another) while handling the line.
	const std::vector<FOutputDevice*> Devices = Impl->Devices;
	for (FOutputDevice* Device : Devices)
	{
		// A device removed by an earlier device during this line is skipped. A device added during
		// this line gets output only from the next call.
		if (std::find(Impl->Devices.begin(), Impl->Devices.end(), Device) != Impl->Devices.end())
		{
			Device->Serialize(V, Verbosity, Category);
		}
	}
}

void FOutputDeviceRedirector::Flush()
{
	std::lock_guard Lock(Impl->Mutex);
	for (FOutputDevice* Device : Impl->Devices)
	{
		Device->Flush();
	}
}

namespace UE::Logging::Private
{
void EmitFatal(const FName& Category, const FString& Text)
{
	FOutputDeviceRedirector* Redirector = FOutputDeviceRedirector::Get();
	Redirector->Serialize(*Text, ELogVerbosity::Fatal, Category);
	// If stderr was removed from the redirector, the fatal text still reaches stderr directly;
	// otherwise the redirector has already written it there.
	if (!Redirector->IsRedirectingTo(&GetStdErrDevice()))
	{
		GetStdErrDevice().Serialize(*Text, ELogVerbosity::Fatal, Category);
	}
	Redirector->Flush();
	std::fflush(stderr);
}
} // namespace UE::Logging::Private
