// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class FSkeletalMeshLODModel;
class FSkeletalMeshLODRenderData;
struct FSkelMeshRenderSection;

namespace UE::ZEVWeftaEditor::Export
{
/** Where the vertices of one merged section are read from: a LOD's buffers and a section of it. */
struct FSectionVertexSource
{
	const FSkeletalMeshLODRenderData* LOD = nullptr;
	const FSkelMeshRenderSection* Section = nullptr;
};

/**
 * Rebuilds an imported LOD model from a merged LOD's render data, so that the merged mesh reads
 * like an imported one. Section r takes its settings from merged render section r and its soft
 * vertices from VertexSources[r] (a source LOD's section for LOD 0, the merged LOD's own section
 * otherwise).
 */
void BuildLODModelFromMergedLOD(const FSkeletalMeshLODRenderData& MergedLOD,
	const TArray<FSectionVertexSource>& VertexSources, FSkeletalMeshLODModel& OutLODModel);
} // namespace UE::ZEVWeftaEditor::Export
