// Copyright ZEV. All Rights Reserved.

#pragma once

#include <atomic>
#include <string>
#include <vector>

#include <unistd.h>

#include "CoreMinimal.h"
#include "Interfaces/IPluginManager.h"

namespace ZevWeftaCoreTests
{
/** The middleware's libraries in the order the start-up must load them. */
inline const std::vector<std::string> MiddlewareLibraryFileNames = {
	"libecal_core.so",
	"libecal_core_c.so",
	"libecaltime-localtime.so",
	"libecaltime-simtime.so",
};

/** The folder below the plug-in's base folder that holds the middleware's libraries, with a trailing '/'. */
inline std::string GetMiddlewareLibraryFolder()
{
	const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(TEXT("ZEVWefta"));
	return Plugin.IsValid()
		? std::string(TCHAR_TO_UTF8(*Plugin->GetBaseDir())) + "/Source/Thirdparty/eCAL/lib/Linux/Release/"
		: std::string();
}

/** The paths of Requests that lie directly in Folder, in order. */
inline std::vector<std::string> GetRequestsIn(const std::vector<std::string>& Requests, const std::string& Folder)
{
	std::vector<std::string> Result;
	for (const std::string& Request : Requests)
	{
		if (Request.rfind(Folder, 0) == 0 && Request.find('/', Folder.size()) == std::string::npos)
		{
			Result.push_back(Request);
		}
	}
	return Result;
}

/** A topic no other test, run or process uses. */
inline std::string MakeModuleTestTopic()
{
	static std::atomic<int> Counter = 0;
	return "ZEVWeftaCoreModuleTest_" + std::to_string(::getpid()) + "_" + std::to_string(++Counter);
}
} // namespace ZevWeftaCoreTests
