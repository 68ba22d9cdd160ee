/*
 * Gathers the delegate headers and declares the parameterless single-cast and multicast delegate
 * types.
 */
#pragma once

#include "CoreTypes.h"
#include "Delegates/DelegateBase.h"
#include "Delegates/DelegateCombinations.h"
#include "Delegates/IDelegateInstance.h"
#include "Delegates/MulticastDelegateBase.h"

DECLARE_DELEGATE(FSimpleDelegate);
DECLARE_MULTICAST_DELEGATE(FSimpleMulticastDelegate);
