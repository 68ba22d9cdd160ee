#include "EcalLog.h"

#include <cstdio>

namespace ZevEcal
{
void LogError(const std::string& Message)
{
	// One write per line keeps lines of concurrent threads apart.
	const std::string Line = "eCAL: " + Message + "\n";
	std::fwrite(Line.data(), 1, Line.size(), stderr);
	std::fflush(stderr);
}
} // namespace ZevEcal
