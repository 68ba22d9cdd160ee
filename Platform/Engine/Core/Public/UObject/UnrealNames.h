#pragma once

#include "CoreTypes.h"

// Names that exist before any is made. Only the empty name is needed here.
enum EName : uint32
{
	NAME_None = 0,
};
