#pragma once

#include "CoreTypes.h"

// Index of a bone in a skeletal mesh section's bone map.
typedef uint16 FBoneIndexType;
