#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

namespace UE::Logging::Private
{
// Writes the report of a fatal failure to every output device and, when the
// console device has been removed, to stderr as well; the caller then aborts.
void EmitFatal(const FName& Category, const FString& Text);
} // namespace UE::Logging::Private
