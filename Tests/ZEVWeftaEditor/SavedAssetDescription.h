// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

namespace ZEVWeftaEditorTests
{
/**
 * What makes a saved asset what it is, as one line of text: its class and path, and by class its
 * settings, the paths of the assets it refers to and digests of its geometry, bones and pixels.
 * Two assets with the same line are equal as far as the save flows care; a reference that did not
 * resolve shows as "null".
 */
FString DescribeSavedAsset(UObject* Asset);
} // namespace ZEVWeftaEditorTests
