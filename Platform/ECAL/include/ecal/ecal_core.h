#pragma once

#include <ecal/ecal_init.h>

#include <string>
#include <vector>

namespace eCAL
{
/**
 * Initialises the middleware for this process.
 *
 * argv_ is a command line ("program" first); each "--ecal-set-config-key" followed by
 * "section/key:value" overrides one configuration key. Unknown arguments and keys are accepted.
 *
 * @return 0 on success, 1 when the middleware was already initialised (the call is counted and
 *         needs its own Finalize), -1 on failure.
 */
int Initialize(
	int argc_ = 0, char** argv_ = nullptr, const char* unit_name_ = nullptr, unsigned int components_ = Init::Default);

/** Same as above with the command line as strings ("program" first). */
int Initialize(
	std::vector<std::string> args_, const char* unit_name_ = nullptr, unsigned int components_ = Init::Default);

/**
 * Finalises the middleware: the last call matching a successful Initialize destroys every
 * publisher and subscriber of the process and stops the middleware's threads.
 *
 * @return 0 on success, 1 when the middleware is not initialised.
 */
int Finalize(unsigned int components_ = Init::Default);

/** True between a successful Initialize and the matching Finalize. */
bool IsInitialized();
} // namespace eCAL
