#pragma once

#include "CoreMinimal.h"

class USkeletalMesh;

// Sections of a source mesh forced into merged sections; the stand-in merges by material only.
struct FSkelMeshMergeSectionMapping
{
	TArray<int32> SectionIDs;
};

// Per source mesh and section, the UV transforms to apply; the stand-in applies none.
struct FSkelMeshMergeUVTransformMapping
{
	TArray<TArray<TArray<FTransform>>> UVTransformsPerMesh;
};

// A bone pose the merged reference skeleton takes instead of the sources'; not supported.
struct FRefPoseOverride
{
};

// Whether the merged buffers keep a CPU copy. The stand-in's always do.
enum class EMeshBufferAccess : uint8
{
	Default,
	ForceCPUAndGPU,
};

// Merges the render data of several skeletal meshes into one mesh with one reference skeleton.
//
// The merged reference skeleton holds every bone of the sources (by name, the first source that
// has a bone giving its parent and pose). Sections merge by material: all source sections whose
// slot holds the same material become one merged section, in the order the materials first
// appear (source by source, section by section), with the vertices of its source sections one
// after another and one bone map of the merged skeleton's bones they use. The merged mesh gets
// one material slot per merged section, one LOD per LOD that every source has (less the stripped
// top LODs), and render data only: its imported model is left as it was.
class FSkeletalMeshMerge
{
public:
	// Section mappings and UV transforms are not supported by the stand-in: they must be empty
	// and null.
	ENGINE_API FSkeletalMeshMerge(USkeletalMesh* InMergeMesh, const TArray<USkeletalMesh*>& InSrcMeshList,
		const TArray<FSkelMeshMergeSectionMapping>& InForceSectionMapping, int32 StripTopLODs,
		EMeshBufferAccess MeshBufferAccess = EMeshBufferAccess::Default,
		FSkelMeshMergeUVTransformMapping* InSectionUVTransforms = nullptr);

	// False, with a warning in LogSkeletalMesh, when there is nothing to merge (no source mesh, or
	// no LOD left after stripping) or a source has no render data. RefPoseOverrides must be null.
	ENGINE_API bool DoMerge(TArray<FRefPoseOverride>* RefPoseOverrides = nullptr);

private:
	USkeletalMesh* MergeMesh;
	TArray<USkeletalMesh*> SrcMeshList;
	int32 StripTopLODs;
};
