/*
 * Declares the LogSubstanceCore log category used for the module's warnings.
 */
#pragma once

#include "CoreMinimal.h"

DECLARE_LOG_CATEGORY_EXTERN(LogSubstanceCore, Log, All);
