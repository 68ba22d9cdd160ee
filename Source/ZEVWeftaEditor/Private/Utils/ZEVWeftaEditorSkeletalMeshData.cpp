// Copyright ZEV. All Rights Reserved.

#include "Animation/Skeleton.h"
#include "AssetRegistry/AssetRegistryModule.h"
#include "Engine/SkeletalMesh.h"
#include "Rendering/SkeletalMeshModel.h"
#include "UObject/Package.h"
#include "Utils/ZEVEditorUtilsMeshMaterials.h"
#include "Utils/ZEVWeftaEditorAssetCreation.h"
#include "Utils/ZEVWeftaEditorSkinWeights.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"
#include "ZEVMathUtils.h"
#include "ZEVRuntimeUtils.h"
#include "ZEVSkeletalMeshData.h"

namespace
{
using namespace UE::ZEVWeftaEditor;

/** Section material index of a group whose material the mesh does not have. */
constexpr uint16 MissingMaterialIndex = 65535;

/** What the peer sent that the mesh could not use, reported once per mesh. */
struct FDroppedInput
{
	// Triangles skipped by FSectionBuilder because a corner lies outside its surface or has no
	// normal.
	int32 Triangles = 0;
	// Influences that SkinWeights::SortInfluences dropped and added to this count.
	int32 Influences = 0;
};

/** Every vertex's influences, sorted, in the mesh-wide vertex numbering. */
TArray<SkinWeights::FSortedInfluences> SortAllInfluences(const ZevWeftaCore::SurfaceMesh& Mesh, FDroppedInput& Dropped)
{
	// One entry per vertex list in Mesh.SkinInfluences, where entry i is mesh-wide vertex i.
	// MakeVertex reads an entry at the surface's BaseVertexIndex plus the local index.
	TArray<SkinWeights::FSortedInfluences> Sorted;
	Sorted.Reserve(static_cast<int32>(Mesh.SkinInfluences.size()));
	// The joint count is passed so that SortInfluences can drop influences that name no joint and
	// count them in Dropped.
	const int32 NumJoints = static_cast<int32>(Mesh.Joints.size());
	for (const std::vector<ZevWeftaCore::SkinInfluence>& Influences : Mesh.SkinInfluences)
	{
		Sorted.Add(SkinWeights::SortInfluences(Influences, NumJoints, Dropped.Influences));
	}
	return Sorted;
}

// Adds one bone per joint in joint order, so bone index i is joint i. Skin influences and every
// section's BoneMap rely on this.
void AddBones(const ZevWeftaCore::SurfaceMesh& Mesh, USkeletalMesh& SkeletalMesh)
{
	// The modifier applies its changes to the reference skeleton when it goes out of scope at the
	// end of this function.
	FReferenceSkeletonModifier Modifier(SkeletalMesh.GetRefSkeleton(), nullptr);
	for (const ZevWeftaCore::Joint& Joint : Mesh.Joints)
	{
		const FString BoneName = UTF8_TO_TCHAR(Joint.Name.c_str());
		const FTransform Pose(ZEVRuntimeUtils::ToFTransfrom3f(Joint.Pose));
		// Each export name is the bone name plus "_Export". ParentIndex is used as given, because
		// FindHierarchyProblem has already checked the hierarchy.
		Modifier.Add(FMeshBoneInfo(FName(*BoneName), BoneName + TEXT("_Export"), Joint.ParentIndex), Pose);
	}
}

/** Builds the sections of one LOD model from the surfaces' groups and grows Bounds by every vertex used. */
class FSectionBuilder
{
public:
	// The builder holds only references, so Mesh, Influences, LODModel and Dropped must outlive
	// it.
	FSectionBuilder(const ZevWeftaCore::SurfaceMesh& InMesh, const TArray<SkinWeights::FSortedInfluences>& InInfluences,
		FSkeletalMeshLODModel& InLODModel, int32 InNumBones, FDroppedInput& InDropped)
		: Mesh(InMesh)
		, Influences(InInfluences)
		, LODModel(InLODModel)
		, NumBones(InNumBones)
		, Dropped(InDropped)
	{
	}

	// The tangent frames are computed once per surface and shared by all of its groups, and each
	// group becomes its own section.
	void AddSurface(const ZevWeftaCore::Surface& Surface)
	{
		TArray<FVector3f> TangentX;
		TArray<FVector3f> TangentY;
		ZEVRuntimeUtils::ComputeTangentSpace(Surface, TangentX, TangentY);
		for (const ZevWeftaCore::SurfaceGroup& Group : Surface.Groups)
		{
			AddSection(Surface, Group, TangentX, TangentY);
		}
	}

	/** Appends every section's indices to the LOD model's index buffer, in section order. */
	void WriteIndexBuffer()
	{
		// BaseIndex is the buffer length so far. For example, sections with 6 and 9 indices get
		// BaseIndex 0 and 6, and the buffer ends with 15 indices.
		for (int32 Section = 0; Section < LODModel.Sections.Num(); ++Section)
		{
			LODModel.Sections[Section].BaseIndex = LODModel.IndexBuffer.Num();
			LODModel.IndexBuffer.Append(SectionIndices[Section]);
		}
	}

	// Bounds starts out invalid and stays invalid when no triangle is kept; MakeBounds turns that
	// into zero bounds.
	FBox3f Bounds = FBox3f(ForceInit);

private:
	/** A corner the section can use: inside the surface's positions, with a normal. */
	static bool IsUsableCorner(const ZevWeftaCore::Surface& Surface, int32 Index)
	{
		// Only positions and normals are checked here. UVs may be fewer than positions and are
		// handled in MakeVertex.
		return Index >= 0 && static_cast<size_t>(Index) < Surface.Positions.size() &&
			static_cast<size_t>(Index) < Surface.Normals.size();
	}

	FSoftSkinVertex MakeVertex(const ZevWeftaCore::Surface& Surface, int32 Index, const TArray<FVector3f>& TangentX,
		const TArray<FVector3f>& TangentY) const
	{
		FSoftSkinVertex Vertex;
		Vertex.Position = ZEVRuntimeUtils::ToFVector3f(Surface.Positions[Index]);
		Vertex.TangentX = TangentX[Index];
		Vertex.TangentY = TangentY[Index];
		Vertex.TangentZ = FVector4f(ZEVRuntimeUtils::ToFVector3f(Surface.Normals[Index]), 1.0f);
		// A surface without (enough) texture coordinates maps the missing ones to the origin.
		if (static_cast<size_t>(Index) < Surface.UVs.size())
		{
			Vertex.UVs[0] = ZEVRuntimeUtils::ToFVector2f(Surface.UVs[Index]);
		}
		// Influences are indexed in the mesh-wide numbering, so local vertex 3 of a surface with
		// BaseVertexIndex 100 reads entry 103. The sum is computed in int64 so it cannot overflow
		// before the range check.
		const int64 Global = static_cast<int64>(Index) + Surface.BaseVertexIndex;
		if (Global >= 0 && Global < Influences.Num())
		{
			SkinWeights::ApplyInfluences(Influences[static_cast<int32>(Global)], Vertex);
		}
		else
		{
			// A vertex with no influence entry is given an empty influence list instead.
			SkinWeights::ApplyInfluences({}, Vertex);
		}
		return Vertex;
	}

	void AddSection(const ZevWeftaCore::Surface& Surface, const ZevWeftaCore::SurfaceGroup& Group,
		const TArray<FVector3f>& TangentX, const TArray<FVector3f>& TangentY)
	{
		FSkelMeshSection& Section = LODModel.Sections.AddDefaulted_GetRef();
		TArray<uint32>& Indices = SectionIndices.AddDefaulted_GetRef();
		// A group whose material id the mesh lacks gets MissingMaterialIndex, because INDEX_NONE
		// does not fit in the uint16 field.
		const int32 MaterialIndex = FZEVMeshMaterials::FindMaterialIndex(Mesh, Group.MaterialId);
		Section.MaterialIndex = MaterialIndex == INDEX_NONE ? MissingMaterialIndex : static_cast<uint16>(MaterialIndex);
		// This section's vertices are numbered after those of all earlier sections in the LOD.
		Section.BaseVertexIndex = LODModel.NumVertices;
		// Set to 4 up front; CalcMaxBoneInfluences below recomputes it from the vertices.
		Section.MaxBoneInfluences = 4;

		// Per source index, the section's vertices made from it.
		TMap<int32, TArray<int32, TInlineAllocator<1>>> VerticesOfIndex;
		// Trailing indices that do not make a full triangle are ignored, so 7 indices give 6
		// corners, that is, two triangles.
		const size_t NumCorners = Group.Indices.size() - Group.Indices.size() % 3;
		for (size_t First = 0; First < NumCorners; First += 3)
		{
			const int32* Corners = &Group.Indices[First];
			// One unusable corner drops the whole triangle, and it is counted once.
			if (!IsUsableCorner(Surface, Corners[0]) || !IsUsableCorner(Surface, Corners[1]) ||
				!IsUsableCorner(Surface, Corners[2]))
			{
				++Dropped.Triangles;
				continue;
			}
			for (int32 Corner = 0; Corner < 3; ++Corner)
			{
				const int32 Index = Corners[Corner];
				const FSoftSkinVertex Vertex = MakeVertex(Surface, Index, TangentX, TangentY);
				// The bounds grow by every corner that is kept, including corners that reuse a
				// vertex.
				Bounds += Vertex.Position;

				// Within a section, a corner reuses the vertex first made from the same source
				// index when AreVerticesEqual agrees. Vertices are never shared between sections,
				// since this map is local to AddSection.
				TArray<int32, TInlineAllocator<1>>& Candidates = VerticesOfIndex.FindOrAdd(Index);
				const int32* Same = Candidates.FindByPredicate([&Section, &Vertex](int32 Candidate) {
					return ZEVMathUtils::AreVerticesEqual(Section.SoftVertices[Candidate], Vertex);
				});
				const int32 Local = Same ? *Same : Section.SoftVertices.Add(Vertex);
				if (!Same)
				{
					Candidates.Add(Local);
				}
				// Indices are stored LOD-wide, as the section's base plus the local vertex number.
				Indices.Add(Section.BaseVertexIndex + Local);
			}
			// Only kept triangles are counted.
			++Section.NumTriangles;
		}

		Section.NumVertices = Section.SoftVertices.Num();
		LODModel.NumVertices += Section.NumVertices;
		// Every section maps all bones, with local bone i being skeleton bone i, so influence bone
		// indices are used unchanged.
		Section.BoneMap.Reset(NumBones);
		for (int32 Bone = 0; Bone < NumBones; ++Bone)
		{
			Section.BoneMap.Add(static_cast<FBoneIndexType>(Bone));
		}
		// Replaces the 4 set above with the count from the vertices' weights, then decides whether
		// bone indices need 16 bits.
		Section.CalcMaxBoneInfluences();
		Section.CalcUse16BitBoneIndex();
	}

	const ZevWeftaCore::SurfaceMesh& Mesh;
	const TArray<SkinWeights::FSortedInfluences>& Influences;
	FSkeletalMeshLODModel& LODModel;
	int32 NumBones;
	FDroppedInput& Dropped;
	/** Per section, its triangles' corners as LOD vertex indices. */
	TArray<TArray<uint32>> SectionIndices;
};

/** The mesh's single LOD, emptied, with its settings: drawn from full screen size, nothing reduced. */
FSkeletalMeshLODModel& ResetToOneLOD(USkeletalMesh& SkeletalMesh)
{
	// Any existing LODs, including those of a replaced mesh, are discarded along with their
	// reduction source data. The new LOD model is owned by Model.LODModels.
	FSkeletalMeshModel& Model = *SkeletalMesh.GetImportedModel();
	Model.LODModels.Empty();
	Model.EmptyOriginalReductionSourceMeshData();
	FSkeletalMeshLODModel* LODModel = new FSkeletalMeshLODModel();
	Model.LODModels.Add(LODModel);

	SkeletalMesh.ResetLODInfo();
	FSkeletalMeshLODInfo& LODInfo = SkeletalMesh.AddLODInfo();
	LODInfo.ScreenSize = 1.0f;
	LODInfo.LODHysteresis = 0.0f;
	LODInfo.ReductionSettings.NumOfTrianglesPercentage = 1.0f;
	return *LODModel;
}

// The sphere radius is the length of the box extent, the distance from the centre to a corner. A
// box from (0,0,0) to (2,2,2) has extent (1,1,1) and radius about 1.73.
FBoxSphereBounds MakeBounds(const FBox3f& Box)
{
	if (!Box.IsValid)
	{
		// When no vertex was kept, the result is zero bounds at the origin.
		return FBoxSphereBounds(FVector::ZeroVector, FVector::ZeroVector, 0.0);
	}
	const FVector Extent(Box.GetExtent());
	return FBoxSphereBounds(FVector(Box.GetCenter()), Extent, Extent.Size());
}

void LogDropped(const FString& Name, const FDroppedInput& Dropped)
{
	// Nothing is logged when nothing was dropped.
	if (Dropped.Triangles > 0 || Dropped.Influences > 0)
	{
		UE_LOG(LogTemp, Warning,
			TEXT("Skeletal mesh %s: dropped %d triangles with a corner outside their surface or without a normal, "
				 "and %d skin influences naming no joint or weighing outside 0 to 1."),
			*Name, Dropped.Triangles, Dropped.Influences);
	}
}

/** The skeleton "<mesh>_Skeleton" with the mesh's bones, or null when it cannot be made. */
USkeleton* CreateSkeleton(USkeletalMesh& SkeletalMesh)
{
	const FString SkeletonName = FString::Printf(TEXT("%s_Skeleton"), *SkeletalMesh.GetName());
	USkeleton* Skeleton =
		AssetCreation::CreateOrReplaceAsset<USkeleton>(GetTransientPackage(), SkeletonName, RF_Public | RF_Standalone);
	if (!Skeleton)
	{
		UE_LOG(LogTemp, Error, TEXT("Skeletal mesh %s not made: another asset that is still in use holds the name %s."),
			*SkeletalMesh.GetName(), *SkeletonName);
		return nullptr;
	}
	// When merging fails, the skeleton loses RF_Standalone so the garbage collector can remove it.
	if (!Skeleton->MergeAllBonesToBoneTree(&SkeletalMesh))
	{
		UE_LOG(LogTemp, Error, TEXT("Skeletal mesh %s not made: its bones could not be merged into the skeleton %s."),
			*SkeletalMesh.GetName(), *SkeletonName);
		Skeleton->ClearFlags(RF_Standalone);
		return nullptr;
	}
	// The skeleton is set, and the mesh's package dirtied, only when the mesh does not already use
	// this skeleton.
	if (SkeletalMesh.GetSkeleton() != Skeleton)
	{
		SkeletalMesh.SetSkeleton(Skeleton);
		SkeletalMesh.MarkPackageDirty();
	}
	return Skeleton;
}
} // namespace

bool ZEVEditorUtils::SurfaceMeshToSkeletalMeshData(
	const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name, FZEVSkeletalMeshData* OutData)
{
	// Only a null OutData returns false. Every other failure logs and returns true, with no mesh
	// or skeleton written to OutData.
	if (!OutData)
	{
		return false;
	}
	// The engine stops on a bone hierarchy it cannot use, so a broken one refuses the mesh first.
	const FString HierarchyProblem = SkinWeights::FindHierarchyProblem(Mesh.Joints);
	if (!HierarchyProblem.IsEmpty())
	{
		UE_LOG(LogTemp, Error, TEXT("Skeletal mesh %s not made: %s."), *Name, *HierarchyProblem);
		return true;
	}

	// Textures and materials are appended before the mesh exists, so they stay in OutData even
	// when no mesh is made.
	const TMap<uint32, TObjectPtr<UTexture2D>> Textures = CreateTextureSet(Mesh, Name);
	OutData->Textures.Append(Textures);
	// OutData may already hold other meshes' materials, so only the ones appended after
	// FirstMaterial become this mesh's slots.
	const int32 FirstMaterial = OutData->Materials.Num();
	FZEVMeshMaterials::AppendMeshMaterials(Mesh, Name, Textures, OutData->Materials);

	USkeletalMesh* SkeletalMesh =
		AssetCreation::CreateOrReplaceAsset<USkeletalMesh>(GetTransientPackage(), Name, RF_Public | RF_Standalone);
	if (!SkeletalMesh)
	{
		UE_LOG(LogTemp, Error, TEXT("Skeletal mesh %s not made: another asset that is still in use holds the name."),
			*Name);
		return true;
	}
	// Slot k holds the k-th material appended for this mesh.
	for (int32 Material = FirstMaterial; Material < OutData->Materials.Num(); ++Material)
	{
		SkeletalMesh->GetMaterials().Add(FSkeletalMaterial(OutData->Materials[Material].Material));
	}

	// Steps run in this order: reset the model, sort influences, add bones, then build sections,
	// which need NumBones.
	FSkeletalMeshLODModel& LODModel = ResetToOneLOD(*SkeletalMesh);
	FDroppedInput Dropped;
	const TArray<SkinWeights::FSortedInfluences> Influences = SortAllInfluences(Mesh, Dropped);
	AddBones(Mesh, *SkeletalMesh);
	// The count is read after AddBones has returned, when the modifier has applied its bones.
	const int32 NumBones = SkeletalMesh->GetRefSkeleton().GetNum();

	// One UV channel, matching MakeVertex, which fills only UVs[0].
	LODModel.NumTexCoords = 1;
	SkeletalMesh->SetHasVertexColors(true);
	SkeletalMesh->SetVertexColorGuid(FGuid::NewGuid());

	FSectionBuilder Sections(Mesh, Influences, LODModel, NumBones, Dropped);
	for (const ZevWeftaCore::Surface& Surface : Mesh.Surfaces)
	{
		Sections.AddSurface(Surface);
	}
	// Every bone is made active here, and CalculateRequiredBones below derives the required bones
	// from these.
	for (int32 Bone = 0; Bone < NumBones; ++Bone)
	{
		LODModel.ActiveBoneIndices.Add(static_cast<FBoneIndexType>(Bone));
	}
	// The index buffer is written after all surfaces, because it needs every section's indices.
	Sections.WriteIndexBuffer();
	USkeletalMesh::CalculateRequiredBones(LODModel, SkeletalMesh->GetRefSkeleton(), nullptr);
	LogDropped(Name, Dropped);

	USkeleton* Skeleton = CreateSkeleton(*SkeletalMesh);
	if (!Skeleton)
	{
		// A mesh without a skeleton is not kept: clearing RF_Standalone lets it be collected.
		SkeletalMesh->ClearFlags(RF_Standalone);
		return true;
	}

	SkeletalMesh->SetImportedBounds(MakeBounds(Sections.Bounds));
	// The inverse reference matrices are computed from the bones before Build.
	SkeletalMesh->CalculateInvRefMatrices();
	SkeletalMesh->Build();
	SkeletalMesh->MarkPackageDirty();
	SkeletalMesh->PostEditChange();
	// The mesh and the skeleton are reported to the registry only when both were made.
	FAssetRegistryModule::AssetCreated(SkeletalMesh);

	Skeleton->MarkPackageDirty();
	// The mesh becomes the skeleton's preview mesh, and the true also marks the skeleton dirty.
	Skeleton->SetPreviewMesh(SkeletalMesh, true);
	Skeleton->PostEditChange();
	FAssetRegistryModule::AssetCreated(Skeleton);

	// OutData receives the mesh and skeleton only on full success.
	OutData->SkeletalMesh = SkeletalMesh;
	OutData->Skeleton = Skeleton;
	return true;
}
