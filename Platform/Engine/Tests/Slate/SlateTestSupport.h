// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"

// Keeps the log lines of one category while it lives.
class FScopedLogCapture : public FOutputDevice
{
public:
	explicit FScopedLogCapture(const FName InCategory)
		: Category(InCategory)
	{
		GLog->AddOutputDevice(this);
	}
	~FScopedLogCapture() override { GLog->RemoveOutputDevice(this); }

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& InCategory) override
	{
		if (InCategory == Category)
		{
			Lines.Add(FString(V));
			Verbosities.Add(Verbosity);
		}
	}

	TArray<FString> Lines;
	TArray<ELogVerbosity::Type> Verbosities;

private:
	FName Category;
};

// A fresh folder under the system's temporary folder, removed with its contents at the end.
class FScopedTempFolder
{
public:
	FScopedTempFolder();
	~FScopedTempFolder();

	const FString& GetPath() const { return Path; }
	// Writes an RGBA PNG of the given size, filled with one colour, and returns its path.
	FString WritePng(const FString& FileName, int32 Width, int32 Height) const;

private:
	FString Path;
};
