// Copyright ZEV. All Rights Reserved.

#pragma once

#include <mutex>

#include "CoreMinimal.h"
#include "Misc/OutputDeviceRedirector.h"

namespace ZevWeftaCoreTests
{
/** Records the engine log's lines of one category for its lifetime. */
class FLogCapture : public FOutputDevice
{
public:
	struct FLine
	{
		FString Text;
		ELogVerbosity::Type Verbosity;
	};

	explicit FLogCapture(const FName InCategory)
		: Category(InCategory)
	{
		// Registering in the constructor and removing in the destructor keeps GLog from holding a
		// pointer to a destroyed capture.
		GLog->AddOutputDevice(this);
	}

	virtual ~FLogCapture() override { GLog->RemoveOutputDevice(this); }

	// Copies are deleted because GLog holds this object's own address.
	FLogCapture(const FLogCapture&) = delete;
	FLogCapture& operator=(const FLogCapture&) = delete;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& InCategory) override
	{
		if (InCategory == Category)
		{
			// Serialize may run on any thread, as the two overrides below allow, so Lines is only
			// touched under Mutex.
			std::lock_guard Lock(Mutex);
			Lines.Add({FString(V), Verbosity});
		}
	}

	virtual bool CanBeUsedOnAnyThread() const override { return true; }
	virtual bool CanBeUsedOnMultipleThreads() const override { return true; }

	TArray<FLine> GetLines() const
	{
		std::lock_guard Lock(Mutex);
		// Returns a copy taken under the lock, which is safe to read while logging goes on.
		return Lines;
	}

private:
	FName Category;
	mutable std::mutex Mutex;
	TArray<FLine> Lines;
};
} // namespace ZevWeftaCoreTests
