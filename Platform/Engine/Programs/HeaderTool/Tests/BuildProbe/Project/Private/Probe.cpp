/*
 * Uses the probe header, so building this file must compile it.
 */
#include "Probe/ProbeTypes.h"

int ProbeUsesItsHeader()
{
	return sizeof(FProbeValue) > 0 ? 1 : 0;
}
