#pragma once

#include "CoreTypes.h"

// Whether a container that loses elements may give back memory.
enum class EAllowShrinking : uint8
{
	No,
	Yes,
	Default = Yes
};
