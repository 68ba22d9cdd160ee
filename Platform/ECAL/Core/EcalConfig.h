#pragma once

#include <map>
#include <optional>
#include <string>

namespace ZevEcal
{
/** The configuration keys of one initialisation, set from the command line's overrides. */
class FEcalConfig
{
public:
	/**
	 * Reads every "--ecal-set-config-key" "section/key:value" pair of a command line whose first
	 * argument is the program. Other arguments are ignored; a malformed override is reported and
	 * skipped. A later override of the same key wins.
	 */
	void ParseCommandLine(int ArgumentCount, const char* const* Arguments);

	std::optional<std::string> Get(const std::string& Key) const;

	/** "true"/"false", "1"/"0", "on"/"off", "yes"/"no" (any case); anything else gives the default. */
	bool GetBool(const std::string& Key, bool bDefault) const;

	/** A decimal integer; anything else gives the default. */
	long long GetInteger(const std::string& Key, long long Default) const;

	void Clear() { Values.clear(); }

private:
	bool ParseOverride(const std::string& Override);

	std::map<std::string, std::string> Values;
};
} // namespace ZevEcal
