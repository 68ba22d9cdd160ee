// Copyright ZEV. All Rights Reserved.

// Compiled with the transport core's include folders by a test that expects it not to compile:
// the transport core must not reach the engine's headers.

#include "CoreMinimal.h"
