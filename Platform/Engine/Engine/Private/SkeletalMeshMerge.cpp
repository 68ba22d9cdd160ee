/*
 * Merges several skeletal meshes into one. DoMerge keeps the non-null sources and takes the
 * smallest LOD count left after stripping top LODs. It builds one reference skeleton by bone name,
 * along with a per-source table from source bone index to merged index. For each LOD it resolves
 * every source section's material and groups the sections that share one; FMergedLODWriter then
 * copies positions, tangents, UVs, remapped skin weights, rebased indices and overlap lists into
 * one merged section per group. Merged material slots are set and render resources initialised
 * only after every LOD is written.
 */
#include "SkeletalMeshMerge.h"

#include "Engine/SkeletalMesh.h"
#include "Rendering/SkeletalMeshRenderData.h"
#include "Rendering/SkinnedVertexLimits.h"

#include <limits>

using UE::Engine::Private::Largest8BitBoneIndex;

namespace
{
// One section of one source LOD that goes into a merged section.
struct FSourceSection
{
	// Position in the filtered source list, used to pick the row of the bone remap.
	int32 MeshIndex = 0;
	const FSkeletalMeshLODRenderData* LOD = nullptr;
	const FSkelMeshRenderSection* Section = nullptr;
};

// Builds the merged reference skeleton and, per source mesh, the merged index of each of its
// bones. False when a source's root is not the merged root (the skeleton would have two roots).
bool MergeReferenceSkeletons(
	const TArray<USkeletalMesh*>& Sources, USkeletalMesh& MergeMesh, TArray<TArray<int32>>& OutBoneRemap)
{
	// Parallel arrays in order of first appearance across the sources; a name met again keeps the
	// first source's parent and pose.
	TArray<FMeshBoneInfo> Bones;
	TArray<FTransform> Poses;
	for (const USkeletalMesh* Source : Sources)
	{
		const FReferenceSkeleton& RefSkeleton = Source->GetRefSkeleton();
		TArray<int32>& Remap = OutBoneRemap.AddDefaulted_GetRef();
		for (int32 BoneIndex = 0; BoneIndex < RefSkeleton.GetNum(); ++BoneIndex)
		{
			const FMeshBoneInfo& Bone = RefSkeleton.GetRefBoneInfo()[BoneIndex];
			int32 Merged = Bones.IndexOfByPredicate([&Bone](const FMeshBoneInfo& Other) {
				return Other.Name == Bone.Name;
			});
			if (Merged == INDEX_NONE)
			{
				// The first bone added becomes the merged root, so any later source whose root
				// name is not already merged fails here.
				if (Bone.ParentIndex == INDEX_NONE && Bones.Num() > 0)
				{
					UE_LOG(LogSkeletalMesh, Warning, TEXT("Cannot merge '%s': its root '%s' is not the root '%s'"),
						*Source->GetName(), *Bone.Name.ToString(), *Bones[0].Name.ToString());
					return false;
				}
				FMeshBoneInfo MergedBone = Bone;
				// Remap[ParentIndex] exists only because a parent comes before its child in the
				// source skeleton.
				MergedBone.ParentIndex = Bone.ParentIndex == INDEX_NONE ? INDEX_NONE : Remap[Bone.ParentIndex];
				Merged = Bones.Add(MergedBone);
				Poses.Add(RefSkeleton.GetRefBonePose()[BoneIndex]);
			}
			Remap.Add(Merged);
		}
	}

	FReferenceSkeleton& MergedSkeleton = MergeMesh.GetRefSkeleton();
	// Emptied only after every source has passed, so a failed merge leaves the skeleton untouched.
	MergedSkeleton.Empty();
	FReferenceSkeletonModifier Modifier(MergedSkeleton, MergeMesh.GetSkeleton());
	for (int32 BoneIndex = 0; BoneIndex < Bones.Num(); ++BoneIndex)
	{
		Modifier.Add(Bones[BoneIndex], Poses[BoneIndex]);
	}
	return true;
}

// A valid, non-INDEX_NONE entry of the LOD material map overrides the section's own index; an
// index outside the materials gives null, which DoMerge then keys like any other material.
UMaterialInterface* GetSectionMaterial(
	const USkeletalMesh& Mesh, int32 LODIndex, int32 SectionIndex, int32 MaterialIndex)
{
	if (const FSkeletalMeshLODInfo* Info = Mesh.GetLODInfo(LODIndex))
	{
		if (Info->LODMaterialMap.IsValidIndex(SectionIndex) && Info->LODMaterialMap[SectionIndex] != INDEX_NONE)
		{
			MaterialIndex = Info->LODMaterialMap[SectionIndex];
		}
	}
	const TArray<FSkeletalMaterial>& Materials = Mesh.GetMaterials();
	return Materials.IsValidIndex(MaterialIndex) ? Materials[MaterialIndex].MaterialInterface.Get() : nullptr;
}

// Writes one merged LOD from its groups of source sections (one group per merged section).
class FMergedLODWriter
{
public:
	// DoMerge builds a fresh writer per LOD; its fields collect one LOD's weights, indices, bones
	// and running vertex offset across all groups.
	FMergedLODWriter(FSkeletalMeshLODRenderData& InLOD, const TArray<TArray<int32>>& InBoneRemap)
		: LOD(InLOD)
		, BoneRemap(InBoneRemap)
	{
	}

	void Write(const TArray<TArray<FSourceSection>>& Groups, const TArray<int32>& GroupMaterials)
	{
		// The first pass sizes the buffers: the total vertices of every section, the most UV
		// channels of any source LOD (at least one), and each precision flag that any source uses.
		uint32 NumVertices = 0;
		uint32 NumTexCoords = 1;
		ESkeletalMeshVertexFlags Flags = ESkeletalMeshVertexFlags::None;
		for (const TArray<FSourceSection>& Group : Groups)
		{
			for (const FSourceSection& Source : Group)
			{
				NumVertices += Source.Section->NumVertices;
				NumTexCoords = FMath::Max(NumTexCoords, Source.LOD->GetNumTexCoords());
				const FStaticMeshVertexBuffer& Buffer = Source.LOD->StaticVertexBuffers.StaticMeshVertexBuffer;
				if (Buffer.GetUseFullPrecisionUVs())
				{
					Flags |= ESkeletalMeshVertexFlags::UseFullPrecisionUVs;
				}
				if (Buffer.GetUseHighPrecisionTangentBasis())
				{
					Flags |= ESkeletalMeshVertexFlags::UseHighPrecisionTangentBasis;
				}
				MaxBoneInfluences = FMath::Max(
					MaxBoneInfluences, static_cast<int32>(Source.LOD->SkinWeightVertexBuffer.GetMaxBoneInfluences()));
				// Active and required bones are kept as merged indices, without duplicates.
				AddMappedBones(Source.LOD->ActiveBoneIndices, Source.MeshIndex, ActiveBones);
				AddMappedBones(Source.LOD->RequiredBones, Source.MeshIndex, RequiredBones);
			}
		}
		FStaticMeshVertexBuffer& VertexBuffer = LOD.StaticVertexBuffers.StaticMeshVertexBuffer;
		VertexBuffer.SetUseFullPrecisionUVs(EnumHasAnyFlags(Flags, ESkeletalMeshVertexFlags::UseFullPrecisionUVs));
		VertexBuffer.SetUseHighPrecisionTangentBasis(
			EnumHasAnyFlags(Flags, ESkeletalMeshVertexFlags::UseHighPrecisionTangentBasis));
		VertexBuffer.Init(NumVertices, NumTexCoords);
		LOD.StaticVertexBuffers.PositionVertexBuffer.Init(NumVertices);
		// Sized up front because AppendVertices stores each weight at its merged vertex index.
		Weights.SetNum(static_cast<int32>(NumVertices));

		for (int32 GroupIndex = 0; GroupIndex < Groups.Num(); ++GroupIndex)
		{
			WriteSection(Groups[GroupIndex], GroupMaterials[GroupIndex]);
		}

		bool bUse16BitBoneIndex = false;
		for (const FSkelMeshRenderSection& Section : LOD.RenderSections)
		{
			// Sixteen-bit bone indices are chosen as soon as any merged bone map has more entries
			// than Largest8BitBoneIndex can address.
			bUse16BitBoneIndex |= Section.BoneMap.Num() > Largest8BitBoneIndex + 1;
		}
		LOD.SkinWeightVertexBuffer.Init(Weights, MaxBoneInfluences, bUse16BitBoneIndex);
		LOD.MultiSizeIndexContainer.RebuildIndexBuffer(Indices);
		// Both lists were filled by AddUnique in source order and are sorted only here.
		ActiveBones.Sort();
		RequiredBones.Sort();
		LOD.ActiveBoneIndices = ActiveBones;
		LOD.RequiredBones = RequiredBones;
	}

private:
	void AddMappedBones(const TArray<FBoneIndexType>& Bones, int32 MeshIndex, TArray<FBoneIndexType>& Out) const
	{
		for (const FBoneIndexType Bone : Bones)
		{
			Out.AddUnique(static_cast<FBoneIndexType>(BoneRemap[MeshIndex][Bone]));
		}
	}

	// Section-wide settings such as shadow, cloth and tangent flags come from the group's first
	// section; DoMerge never makes an empty group.
	void WriteSection(const TArray<FSourceSection>& Group, int32 MaterialIndex)
	{
		FSkelMeshRenderSection& Merged = LOD.RenderSections.AddDefaulted_GetRef();
		const FSkelMeshRenderSection& First = *Group[0].Section;
		Merged.MaterialIndex = static_cast<uint16>(MaterialIndex);
		Merged.BaseIndex = static_cast<uint32>(Indices.Num());
		Merged.BaseVertexIndex = NextVertex;
		Merged.bRecomputeTangent = First.bRecomputeTangent;
		Merged.RecomputeTangentsVertexMaskChannel = First.RecomputeTangentsVertexMaskChannel;
		Merged.bCastShadow = First.bCastShadow;
		Merged.bVisibleInRayTracing = First.bVisibleInRayTracing;
		Merged.bDisabled = First.bDisabled;
		Merged.ClothMappingDataLODs = First.ClothMappingDataLODs;
		Merged.CorrespondClothAssetIndex = First.CorrespondClothAssetIndex;
		Merged.ClothingData = First.ClothingData;
		Merged.MaxBoneInfluences = 1;
		for (const FSourceSection& Source : Group)
		{
			for (const FBoneIndexType Bone : Source.Section->BoneMap)
			{
				// The merged bone map must be complete before any vertex is copied, because skin
				// weights are rewritten as positions in it.
				Merged.BoneMap.AddUnique(static_cast<FBoneIndexType>(BoneRemap[Source.MeshIndex][Bone]));
			}
		}

		TArray<TArray<int32>> Overlapping;
		for (const FSourceSection& Source : Group)
		{
			// Vertices already written to the merged section by earlier sources, used to shift
			// this source's indices and overlap entries.
			const uint32 SectionStart = Merged.NumVertices;
			AppendVertices(Source, Merged);
			AppendOverlapping(*Source.Section, static_cast<int32>(SectionStart), Overlapping);
			const FRawStaticIndexBuffer16or32Interface* SourceIndices =
				Source.LOD->MultiSizeIndexContainer.GetIndexBuffer();
			const uint32 NumIndices = Source.Section->NumTriangles * 3;
			for (uint32 Offset = 0; Offset < NumIndices; ++Offset)
			{
				const uint32 Index = SourceIndices->Get(Source.Section->BaseIndex + Offset);
				// Rebases to the merged vertex buffer: with source base 100, index 103, merged
				// base 500 and 20 vertices already in the section, 103 - 100 + 500 + 20 gives 523.
				Indices.Add(Index - Source.Section->BaseVertexIndex + Merged.BaseVertexIndex + SectionStart);
			}
			Merged.NumTriangles += Source.Section->NumTriangles;
			Merged.MaxBoneInfluences = FMath::Max(Merged.MaxBoneInfluences, Source.Section->MaxBoneInfluences);
		}
		// Only vertices with overlaps get a key; the keys are vertex positions within the merged
		// section.
		TMap<int32, TArray<int32>> OverlappingMap;
		for (int32 Vertex = 0; Vertex < Overlapping.Num(); ++Vertex)
		{
			if (Overlapping[Vertex].Num() > 0)
			{
				OverlappingMap.Add(Vertex, Overlapping[Vertex]);
			}
		}
		Merged.DuplicatedVerticesBuffer.Init(static_cast<int32>(Merged.NumVertices), OverlappingMap);
		// The next group's section starts right after this one in the merged vertex buffer.
		NextVertex += Merged.NumVertices;
	}

	void AppendVertices(const FSourceSection& Source, FSkelMeshRenderSection& Merged)
	{
		const FSkelMeshRenderSection& Section = *Source.Section;
		const FStaticMeshVertexBuffer& SourceBuffer = Source.LOD->StaticVertexBuffers.StaticMeshVertexBuffer;
		const FPositionVertexBuffer& SourcePositions = Source.LOD->StaticVertexBuffers.PositionVertexBuffer;
		FStaticMeshVertexBuffer& VertexBuffer = LOD.StaticVertexBuffers.StaticMeshVertexBuffer;
		for (uint32 Local = 0; Local < Section.NumVertices; ++Local)
		{
			const uint32 From = Section.BaseVertexIndex + Local;
			// Merged vertex index: the section's base, plus the vertices already appended, plus
			// the local offset.
			const uint32 To = Merged.BaseVertexIndex + Merged.NumVertices + Local;
			LOD.StaticVertexBuffers.PositionVertexBuffer.VertexPosition(To) = SourcePositions.VertexPosition(From);
			const FVector4f X = SourceBuffer.VertexTangentX(From);
			const FVector4f Z = SourceBuffer.VertexTangentZ(From);
			// Only the X, Y and Z of the first and third tangent are passed on.
			VertexBuffer.SetVertexTangents(
				To, FVector3f(X.X, X.Y, X.Z), SourceBuffer.VertexTangentY(From), FVector3f(Z.X, Z.Y, Z.Z));
			// Only the source's own channels are copied; when another source has more, the extra
			// channels of these vertices are not written here.
			for (uint32 Channel = 0; Channel < SourceBuffer.GetNumTexCoords(); ++Channel)
			{
				VertexBuffer.SetVertexUV(To, Channel, SourceBuffer.GetVertexUV(From, Channel));
			}

			// Bone-map positions of the source section become positions in the merged bone map.
			FSkinWeightInfo Info = Source.LOD->SkinWeightVertexBuffer.GetVertexSkinWeights(From);
			for (int32 Slot = 0; Slot < MAX_TOTAL_INFLUENCES; ++Slot)
			{
				const FBoneIndexType Position = Info.InfluenceBones[Slot];
				// Slots whose value lies outside the source bone map are kept as they were.
				if (Section.BoneMap.IsValidIndex(Position))
				{
					const FBoneIndexType Bone =
						static_cast<FBoneIndexType>(BoneRemap[Source.MeshIndex][Section.BoneMap[Position]]);
					// The remapped bone is always found, since WriteSection added every bone of
					// every source bone map in the group to Merged.BoneMap.
					Info.InfluenceBones[Slot] = static_cast<FBoneIndexType>(Merged.BoneMap.IndexOfByKey(Bone));
				}
			}
			Weights[static_cast<int32>(To)] = Info;
		}
		Merged.NumVertices += Section.NumVertices;
	}

	// Appends one list per source vertex, so a list's position equals the vertex's position in the
	// merged section; each overlapping vertex is shifted by Start, the count of vertices written
	// before this source.
	static void AppendOverlapping(
		const FSkelMeshRenderSection& Section, int32 Start, TArray<TArray<int32>>& Overlapping)
	{
		const FDuplicatedVerticesBuffer& Duplicates = Section.DuplicatedVerticesBuffer;
		for (uint32 Local = 0; Local < Section.NumVertices; ++Local)
		{
			TArray<int32>& Entries = Overlapping.AddDefaulted_GetRef();
			// A source duplicate buffer shorter than the section leaves the remaining vertices
			// with empty lists.
			if (!Duplicates.DupVertIndexData.IsValidIndex(static_cast<int32>(Local)))
			{
				continue;
			}
			const FIndexLengthPair Pair = Duplicates.DupVertIndexData[static_cast<int32>(Local)];
			for (uint32 Entry = 0; Entry < Pair.Length; ++Entry)
			{
				Entries.Add(Duplicates.DupVertData[static_cast<int32>(Pair.Index + Entry)] + Start);
			}
		}
	}

	FSkeletalMeshLODRenderData& LOD;
	const TArray<TArray<int32>>& BoneRemap;
	// Skin weights per merged vertex, filled by AppendVertices.
	TArray<FSkinWeightInfo> Weights;
	TArray<uint32> Indices;
	TArray<FBoneIndexType> ActiveBones;
	TArray<FBoneIndexType> RequiredBones;
	int32 MaxBoneInfluences = 1;
	// Merged vertex index where the next section begins.
	uint32 NextVertex = 0;
};
} // namespace

FSkeletalMeshMerge::FSkeletalMeshMerge(USkeletalMesh* InMergeMesh, const TArray<USkeletalMesh*>& InSrcMeshList,
	const TArray<FSkelMeshMergeSectionMapping>& InForceSectionMapping, int32 InStripTopLODs,
	EMeshBufferAccess /*MeshBufferAccess*/, FSkelMeshMergeUVTransformMapping* InSectionUVTransforms)
	: MergeMesh(InMergeMesh)
	, SrcMeshList(InSrcMeshList)
	, StripTopLODs(InStripTopLODs)
{
	// Forced section mappings and UV transforms are refused; the mesh buffer access argument is
	// ignored.
	checkf(InForceSectionMapping.Num() == 0, TEXT("The stand-in's mesh merge does not force section mappings"));
	checkf(InSectionUVTransforms == nullptr, TEXT("The stand-in's mesh merge applies no UV transforms"));
}

bool FSkeletalMeshMerge::DoMerge(TArray<FRefPoseOverride>* RefPoseOverrides)
{
	checkf(RefPoseOverrides == nullptr, TEXT("The stand-in's mesh merge takes no reference pose overrides"));
	check(MergeMesh);

	TArray<USkeletalMesh*> Sources;
	// Smallest LOD count after stripping: sources with 4 and 3 LODs and StripTopLODs 1 give 2
	// merged LODs, read from source LODs 1 and 2.
	int32 NumLODs = std::numeric_limits<int32>::max();
	for (USkeletalMesh* Source : SrcMeshList)
	{
		// Null entries are skipped, but a source without render data stops the whole merge.
		if (Source == nullptr)
		{
			continue;
		}
		const FSkeletalMeshRenderData* RenderData = Source->GetResourceForRendering();
		if (RenderData == nullptr)
		{
			UE_LOG(LogSkeletalMesh, Warning, TEXT("Cannot merge '%s': it has no render data"), *Source->GetName());
			return false;
		}
		Sources.Add(Source);
		NumLODs = FMath::Min(NumLODs, RenderData->LODRenderData.Num() - StripTopLODs);
	}
	// Both failures return before the merge mesh is changed.
	if (Sources.Num() == 0 || NumLODs < 1)
	{
		UE_LOG(LogSkeletalMesh, Warning, TEXT("Nothing to merge into '%s': %d source meshes, %d LODs"),
			*MergeMesh->GetName(), Sources.Num(), Sources.Num() == 0 ? 0 : NumLODs);
		return false;
	}

	TArray<TArray<int32>> BoneRemap;
	if (!MergeReferenceSkeletons(Sources, *MergeMesh, BoneRemap))
	{
		return false;
	}

	TArray<FSkeletalMaterial> MergedSlots;
	TArray<UMaterialInterface*> MergedMaterials;
	MergeMesh->AllocateResourceForRendering();
	FSkeletalMeshRenderData* MergedData = MergeMesh->GetResourceForRendering();
	MergeMesh->ResetLODInfo();
	for (int32 LODIndex = 0; LODIndex < NumLODs; ++LODIndex)
	{
		const int32 SourceLODIndex = LODIndex + StripTopLODs;
		TArray<TArray<FSourceSection>> Groups;
		TArray<int32> GroupMaterials;
		for (int32 MeshIndex = 0; MeshIndex < Sources.Num(); ++MeshIndex)
		{
			const USkeletalMesh& Source = *Sources[MeshIndex];
			const FSkeletalMeshLODRenderData& SourceLOD =
				Source.GetResourceForRendering()->LODRenderData[SourceLODIndex];
			for (int32 SectionIndex = 0; SectionIndex < SourceLOD.RenderSections.Num(); ++SectionIndex)
			{
				const FSkelMeshRenderSection& Section = SourceLOD.RenderSections[SectionIndex];
				UMaterialInterface* Material =
					GetSectionMaterial(Source, SourceLODIndex, SectionIndex, Section.MaterialIndex);
				// Materials are shared across sources and LODs by pointer, null included; a new
				// slot copies the source slot where one exists but always points at the resolved
				// material.
				int32 MaterialIndex = MergedMaterials.IndexOfByKey(Material);
				if (MaterialIndex == INDEX_NONE)
				{
					MaterialIndex = MergedMaterials.Add(Material);
					const TArray<FSkeletalMaterial>& Slots = Source.GetMaterials();
					MergedSlots.Add(Slots.IsValidIndex(Section.MaterialIndex) ? Slots[Section.MaterialIndex]
																			  : FSkeletalMaterial(Material));
					MergedSlots.Last().MaterialInterface = Material;
				}
				// Groups are per LOD, in order of first appearance by source and then by section,
				// one per merged material index.
				int32 GroupIndex = GroupMaterials.IndexOfByKey(MaterialIndex);
				if (GroupIndex == INDEX_NONE)
				{
					GroupIndex = GroupMaterials.Add(MaterialIndex);
					Groups.AddDefaulted();
				}
				Groups[GroupIndex].Add(FSourceSection{MeshIndex, &SourceLOD, &Section});
			}
		}

		FSkeletalMeshLODRenderData* MergedLOD = new FSkeletalMeshLODRenderData();
		MergedData->LODRenderData.Add(MergedLOD);
		FMergedLODWriter(*MergedLOD, BoneRemap).Write(Groups, GroupMaterials);

		FSkeletalMeshLODInfo& Info = MergeMesh->AddLODInfo();
		// LOD settings come from the first source; the material map is cleared because merged
		// sections index the merged slots directly.
		if (const FSkeletalMeshLODInfo* SourceInfo = Sources[0]->GetLODInfo(SourceLODIndex))
		{
			Info = *SourceInfo;
		}
		Info.LODMaterialMap.Reset();
	}
	// Slots are set and resources initialised once, after every LOD is written.
	MergeMesh->SetMaterials(MergedSlots);
	MergedData->InitResources();
	return true;
}
