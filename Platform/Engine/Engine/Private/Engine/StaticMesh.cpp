/*
 * Holds a static mesh's source models, materials, body setup and render data, and builds render
 * data from one committed mesh description. Editing runs in order. CreateMeshDescription fills a
 * source model's editable description, and CommitMeshDescription copies it into the committed
 * slot. Build reads only that committed copy and also runs from PostLoad. Bounds and LOD count
 * come from render data, which gives zeroed bounds and no LODs when it has not been built.
 */
#include "Engine/StaticMesh.h"

#include "Engine/StaticMeshBuilder.h"
#include "MeshDescription.h"
#include "PhysicsEngine/BodySetup.h"
#include "StaticMeshResources.h"

DEFINE_LOG_CATEGORY(LogStaticMesh);

FStaticMeshSourceModel::FStaticMeshSourceModel() = default;
FStaticMeshSourceModel::FStaticMeshSourceModel(FStaticMeshSourceModel&&) = default;
FStaticMeshSourceModel& FStaticMeshSourceModel::operator=(FStaticMeshSourceModel&&) = default;
FStaticMeshSourceModel::~FStaticMeshSourceModel() = default;

UStaticMesh::UStaticMesh() = default;
UStaticMesh::~UStaticMesh() = default;

FStaticMeshSourceModel& UStaticMesh::AddSourceModel()
{
	return SourceModels.AddDefaulted_GetRef();
}

// An out-of-range index asserts, unlike GetMeshDescription, which returns null.
FStaticMeshSourceModel& UStaticMesh::GetSourceModel(int32 Index)
{
	checkf(SourceModels.IsValidIndex(Index), TEXT("%s has no source model %d"), *GetName(), Index);
	return SourceModels[Index];
}

const FStaticMeshSourceModel& UStaticMesh::GetSourceModel(int32 Index) const
{
	checkf(SourceModels.IsValidIndex(Index), TEXT("%s has no source model %d"), *GetName(), Index);
	return SourceModels[Index];
}

// Replaces any existing editable description with an empty one.
FMeshDescription* UStaticMesh::CreateMeshDescription(int32 LodIndex)
{
	return CreateMeshDescription(LodIndex, FMeshDescription());
}

// Moves the given description into a new heap copy that replaces any earlier one; the returned
// pointer stays valid until that description is cleared or replaced.
FMeshDescription* UStaticMesh::CreateMeshDescription(int32 LodIndex, FMeshDescription MeshDescription)
{
	FStaticMeshSourceModel& SourceModel = GetSourceModel(LodIndex);
	SourceModel.MeshDescription = MakeUnique<FMeshDescription>(MoveTemp(MeshDescription));
	return SourceModel.MeshDescription.Get();
}

FMeshDescription* UStaticMesh::GetMeshDescription(int32 LodIndex) const
{
	return SourceModels.IsValidIndex(LodIndex) ? SourceModels[LodIndex].MeshDescription.Get() : nullptr;
}

bool UStaticMesh::IsMeshDescriptionValid(int32 LodIndex) const
{
	return GetMeshDescription(LodIndex) != nullptr;
}

// Commits a deep copy, so later edits to the editable description reach Build only after another
// commit. Committing with no editable description clears the committed one.
void UStaticMesh::CommitMeshDescription(int32 LodIndex, const FCommitMeshDescriptionParams& Params)
{
	FStaticMeshSourceModel& SourceModel = GetSourceModel(LodIndex);
	SourceModel.CommittedMeshDescription =
		SourceModel.MeshDescription ? MakeUnique<FMeshDescription>(*SourceModel.MeshDescription) : nullptr;
	if (Params.bMarkPackageDirty)
	{
		MarkPackageDirty();
	}
}

// The body setup is created once; later calls keep the existing one.
void UStaticMesh::CreateBodySetup()
{
	if (!BodySetup)
	{
		BodySetup = NewObject<UBodySetup>(this, NAME_None, RF_Transactional);
	}
}

void UStaticMesh::PostLoad()
{
	Super::PostLoad();
	// Builds on load only in the one case Build accepts: a single source model with a committed
	// description. Any other count would hit Build's assertion.
	if (SourceModels.Num() == 1 && SourceModels[0].CommittedMeshDescription)
	{
		Build(true);
	}
}

// Only the editable description is dropped; the committed copy and any built render data remain.
void UStaticMesh::ClearMeshDescription(int32 LodIndex)
{
	GetSourceModel(LodIndex).MeshDescription.Reset();
}

// The silent flag and the error list are not used.
void UStaticMesh::Build(bool /*bInSilent*/, TArray<FText>* /*OutErrors*/)
{
	checkf(SourceModels.Num() == 1, TEXT("%s: static meshes are built with exactly one source model, not %d"),
		*GetName(), SourceModels.Num());
	// Render data is created once and reused; BuildLOD empties it before filling it.
	if (!RenderData)
	{
		RenderData = MakeUnique<FStaticMeshRenderData>();
	}
	const FStaticMeshSourceModel& SourceModel = SourceModels[0];
	// Without a committed description the render data is cleared to no LODs and zeroed bounds, so
	// no earlier build is left in place.
	if (!SourceModel.CommittedMeshDescription)
	{
		UE_LOG(LogStaticMesh, Warning, TEXT("%s has no committed mesh description; it gets no LOD"), *GetName());
		RenderData->LODResources.Empty();
		RenderData->Bounds = FBoxSphereBounds(ForceInit);
		return;
	}
	UE::StaticMeshBuild::BuildLOD(
		*SourceModel.CommittedMeshDescription, SourceModel.BuildSettings, StaticMaterials, *RenderData);
}

FStaticMeshRenderData* UStaticMesh::GetRenderData()
{
	return RenderData.Get();
}

const FStaticMeshRenderData* UStaticMesh::GetRenderData() const
{
	return RenderData.Get();
}

int32 UStaticMesh::GetNumLODs() const
{
	return RenderData ? RenderData->LODResources.Num() : 0;
}

FBoxSphereBounds UStaticMesh::GetBounds() const
{
	return RenderData ? RenderData->Bounds : FBoxSphereBounds(ForceInit);
}

// The box is origin minus and plus extent: origin (0,0,5) with extent (1,2,3) gives min (-1,-2,2)
// and max (1,2,8).
FBox UStaticMesh::GetBoundingBox() const
{
	const FBoxSphereBounds Bounds = GetBounds();
	return FBox(Bounds.Origin - Bounds.BoxExtent, Bounds.Origin + Bounds.BoxExtent);
}

UMaterialInterface* UStaticMesh::GetMaterial(int32 MaterialIndex) const
{
	return StaticMaterials.IsValidIndex(MaterialIndex) ? StaticMaterials[MaterialIndex].MaterialInterface.Get()
													   : nullptr;
}

// Returns the first slot with that name, or INDEX_NONE.
int32 UStaticMesh::GetMaterialIndex(FName MaterialSlotName) const
{
	for (int32 Index = 0; Index < StaticMaterials.Num(); ++Index)
	{
		if (StaticMaterials[Index].MaterialSlotName == MaterialSlotName)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}
