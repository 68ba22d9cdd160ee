#pragma once

#include "CoreMinimal.h"
#include "ReferenceSkeleton.h"

class FBulkByteReader;
class FBulkByteWriter;

// A reference skeleton in a bulk blob: per bone its name, parent index, export name and pose.
namespace UE::Engine::Private
{
void WriteReferenceSkeleton(FBulkByteWriter& Writer, const FReferenceSkeleton& RefSkeleton);

// Replaces OutRefSkeleton by the bones read, or leaves it alone and returns false with the reason
// when the bytes do not hold a hierarchy the modifier would take (so a damaged file cannot stop
// the engine).
bool ReadReferenceSkeleton(FBulkByteReader& Reader, FReferenceSkeleton& OutRefSkeleton, FString& OutError);
} // namespace UE::Engine::Private
