// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

/** What the host did, one line each on the standard output (the engine's log goes to the standard error). */
void HostPrint(const FString& Line);
/** Why the host stops, on the standard error. */
void HostError(const FString& Line);
