// Copyright ZEV. All Rights Reserved.

#include "FakeDesignApplication.h"

#include <gtest/gtest.h>

using namespace ZevWeftaCore;

namespace ZEVWeftaEditorTests
{
// Creates the server on Topic and registers callbacks that turn each incoming request into one
// line. EXPECT lets construction finish even if creation fails.
FFakeDesignApplication::FFakeDesignApplication(const std::string& Topic)
{
	EXPECT_TRUE(Server.Create(Topic));
	Server.AddUpdateSceneCallback([this](const ObjectTypeInfo& Info, const PackingOptions& Options) {
		// For example, object type 2 and data type 1 with only weld set give "ObjectRequest 2/1
		// weld 1 unified 0", since to_string prints the bools as 0 or 1.
		Record("ObjectRequest " + std::to_string(int(Info.ObjectType)) + "/" + std::to_string(int(Info.DataType)) +
			" weld " + std::to_string(Options.bWeld) + " unified " + std::to_string(Options.bUnifiedMaterial));
	});
	Server.AddUpdateSceneStatusCallback([this] {
		Record("SceneStatusRequest");
	});
	Server.AddWeftaCallback([this](bool bValue) {
		Record("Wefta " + std::to_string(bValue));
	});
}

std::vector<std::string> FFakeDesignApplication::TakeRequests()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	std::vector<std::string> Taken;
	// Swapping under the lock hands over every recorded line and empties the list, so the next
	// call sees only newer requests.
	Taken.swap(Requests);
	return Taken;
}

size_t FFakeDesignApplication::RequestCount() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Requests.size();
}

void FFakeDesignApplication::Record(std::string Request)
{
	// Callbacks run on the receive thread while tests read from their own thread, so every access
	// to Requests holds Mutex.
	std::lock_guard<std::mutex> Lock(Mutex);
	Requests.push_back(std::move(Request));
}
}
