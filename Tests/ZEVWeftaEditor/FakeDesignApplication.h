// Copyright ZEV. All Rights Reserved.

#pragma once

#include "WeftaServer.h"

#include <mutex>
#include <string>
#include <vector>

namespace ZEVWeftaEditorTests
{
// The design application's end of the link, in the test process: records the requests it
// receives (on the middleware's receive thread) as readable lines and sends what a test asks.
class FFakeDesignApplication
{
public:
	explicit FFakeDesignApplication(const std::string& Topic);

	std::vector<std::string> TakeRequests();
	size_t RequestCount() const;

	ZevWeftaCore::WeftaServer Server;

private:
	void Record(std::string Request);

	mutable std::mutex Mutex;
	std::vector<std::string> Requests;
};
}
