// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// Where a widget lies on screen. The headless application lays nothing out: every widget gets an
// empty geometry.
struct FGeometry
{
};
