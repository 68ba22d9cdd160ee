// Copyright ZEV. All Rights Reserved.

#include "WeftaMiddleware.h"

#include <string>
#include <vector>

#include <ecal/ecal.h>

#include "WeftaMiddlewareArguments.h"

namespace ZevWeftaCore
{
namespace
{
// The middleware's default component set: publisher, subscriber, service, logging, time
// synchronisation and process registration (0xB7).
constexpr unsigned int MiddlewareComponents = eCAL::Init::Publisher | eCAL::Init::Subscriber | eCAL::Init::Service |
	eCAL::Init::Logging | eCAL::Init::TimeSync | eCAL::Init::ProcessReg;
static_assert(MiddlewareComponents == 183);
} // namespace

int Initialize()
{
	std::vector<std::string> Arguments = GetMiddlewareArguments();
	std::vector<char*> ArgumentPointers;
	ArgumentPointers.reserve(Arguments.size() + 1);
	for (std::string& Argument : Arguments)
	{
		ArgumentPointers.push_back(Argument.data());
	}
	// argv is conventionally terminated by a null pointer; the count excludes it.
	ArgumentPointers.push_back(nullptr);
	return eCAL::Initialize(static_cast<int>(Arguments.size()), ArgumentPointers.data(), nullptr, MiddlewareComponents);
}

int Finalize()
{
	return eCAL::Finalize(MiddlewareComponents);
}
} // namespace ZevWeftaCore
