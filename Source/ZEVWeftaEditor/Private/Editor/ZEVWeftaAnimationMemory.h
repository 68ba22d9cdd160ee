// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

namespace UE::ZEVWeftaEditor::SaveFlows
{
/**
 * What receiving and saving a mesh animation of VertexCount vertices and FrameCount frames is
 * expected to take: 96 bytes per vertex and frame, counted in 64 bits so that large scenes do not
 * wrap. Negative counts, which no scene has, count as none.
 */
ZEVWEFTAEDITOR_API uint64 EstimateMeshAnimationBytes(int32 VertexCount, int32 FrameCount);

/** The memory the machine has left: available physical plus available virtual memory. */
ZEVWEFTAEDITOR_API uint64 GetAvailableMemoryBytes();
}
