// Copyright ZEV. All Rights Reserved.

#include "ZEVWeftaCoreModule.h"

#include "HAL/PlatformProcess.h"
#include "Interfaces/IPluginManager.h"
#include "Misc/Paths.h"

#include "WeftaMiddleware.h"

namespace
{
struct FMiddlewareLibrary
{
	const TCHAR* Key;
	const TCHAR* FileName;
};

// The core links the middleware with delayed loading: its first call finds these libraries
// already loaded from the plug-in folder. They are loaded in this order so that each finds the
// ones it depends on.
#if PLATFORM_WINDOWS
const TCHAR* const MiddlewareLibraryFolder = TEXT("Source/Thirdparty/eCAL/lib/Win64/Release/");
const FMiddlewareLibrary MiddlewareLibraries[] = {
	{TEXT("ecal_core"), TEXT("ecal_core.dll")},
	{TEXT("ecal_core_c"), TEXT("ecal_core_c.dll")},
	{TEXT("ecaltime-localtime"), TEXT("ecaltime-localtime.dll")},
	{TEXT("ecaltime-simtime"), TEXT("ecaltime-simtime.dll")},
};
#else
const TCHAR* const MiddlewareLibraryFolder = TEXT("Source/Thirdparty/eCAL/lib/Linux/Release/");
const FMiddlewareLibrary MiddlewareLibraries[] = {
	{TEXT("ecal_core"), TEXT("libecal_core.so")},
	{TEXT("ecal_core_c"), TEXT("libecal_core_c.so")},
	{TEXT("ecaltime-localtime"), TEXT("libecaltime-localtime.so")},
	{TEXT("ecaltime-simtime"), TEXT("libecaltime-simtime.so")},
};
#endif
} // namespace

void FZEVWeftaCoreModule::StartupModule()
{
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("ZEVWefta"));
	check(Plugin.IsValid());

	const FString LibraryFolder = FPaths::Combine(Plugin->GetBaseDir(), MiddlewareLibraryFolder);
	FPlatformProcess::PushDllDirectory(*LibraryFolder);
	for (const FMiddlewareLibrary& Library : MiddlewareLibraries)
	{
		const FString LibraryPath = LibraryFolder + Library.FileName;
		void* Handle = FPlatformProcess::GetDllHandle(*LibraryPath);
		if (Handle == nullptr)
		{
			// The link cannot work without it; the first middleware call reports that again.
			UE_LOG(LogTemp, Warning, TEXT("ZEVWeftaCore: could not load the middleware library %s"), *LibraryPath);
		}
		LibraryHandles.Add(Library.Key, Handle);
	}
	FPlatformProcess::PopDllDirectory(*LibraryFolder);

	ZevWeftaCore::Initialize();
}

void FZEVWeftaCoreModule::PreUnloadCallback() {}

void FZEVWeftaCoreModule::PostLoadCallback() {}

void FZEVWeftaCoreModule::ShutdownModule()
{
	ZevWeftaCore::Finalize();
}

bool FZEVWeftaCoreModule::SupportsDynamicReloading()
{
	return true;
}

bool FZEVWeftaCoreModule::SupportsAutomaticShutdown()
{
	return true;
}

bool FZEVWeftaCoreModule::IsGameModule() const
{
	return false;
}

IMPLEMENT_MODULE(FZEVWeftaCoreModule, ZEVWeftaCore)
