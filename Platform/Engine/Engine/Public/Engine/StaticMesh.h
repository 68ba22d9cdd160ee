#pragma once

#include "CoreMinimal.h"
#include "Engine/StaticMeshSourceData.h"
#include "Engine/StreamableRenderAsset.h"
#include "Materials/MaterialInterface.h"
#include "Misc/Guid.h"
#include "Templates/UniquePtr.h"
#include "UObject/ObjectPtr.h"
#include "StaticMesh.generated.h"

class FMeshDescription;
class UBodySetup;
class FStaticMeshRenderData;

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogStaticMesh, Log, All);

// A material slot of a static mesh. A polygon group of the mesh description uses the slot whose
// ImportedMaterialSlotName matches the group's material slot name.
USTRUCT(BlueprintType)
struct FStaticMaterial
{
	GENERATED_BODY()

	FStaticMaterial() = default;
	explicit FStaticMaterial(UMaterialInterface* InMaterialInterface, FName InMaterialSlotName = NAME_None,
		FName InImportedMaterialSlotName = NAME_None)
		: MaterialInterface(InMaterialInterface)
		, MaterialSlotName(InMaterialSlotName)
		, ImportedMaterialSlotName(InImportedMaterialSlotName)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "StaticMesh")
	TObjectPtr<UMaterialInterface> MaterialInterface;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "StaticMesh")
	FName MaterialSlotName;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "StaticMesh")
	FName ImportedMaterialSlotName;
};

// What CommitMeshDescription does beside keeping the description for the build.
struct FCommitMeshDescriptionParams
{
	bool bMarkPackageDirty = true;
	bool bUseHashAsGuid = false;
};

// A mesh asset without skinning: source models (one per LOD) holding build settings and a mesh
// description, material slots, and the render data Build makes from the committed descriptions.
//
// The source models (build settings and committed descriptions) and the lighting GUID are bulk
// data: saved beside the reflected properties and duplicated as saved; a loaded mesh builds its
// render data from them.
UCLASS(MinimalAPI, BlueprintType)
class UStaticMesh : public UStreamableRenderAsset
{
	GENERATED_BODY()

public:
	ENGINE_API UStaticMesh();
	ENGINE_API virtual ~UStaticMesh() override;

	ENGINE_API FStaticMeshSourceModel& AddSourceModel();
	ENGINE_API FStaticMeshSourceModel& GetSourceModel(int32 Index);
	ENGINE_API const FStaticMeshSourceModel& GetSourceModel(int32 Index) const;
	int32 GetNumSourceModels() const { return SourceModels.Num(); }

	// A new, empty description for the LOD's source model (replacing one it had), with no
	// attributes registered.
	ENGINE_API FMeshDescription* CreateMeshDescription(int32 LodIndex);
	ENGINE_API FMeshDescription* CreateMeshDescription(int32 LodIndex, FMeshDescription MeshDescription);
	// The LOD's description being edited, or null when it has none.
	ENGINE_API FMeshDescription* GetMeshDescription(int32 LodIndex) const;
	ENGINE_API bool IsMeshDescriptionValid(int32 LodIndex) const;
	// Keeps the LOD's description as it is now for the build; later edits are built only once
	// committed again.
	ENGINE_API void CommitMeshDescription(
		int32 LodIndex, const FCommitMeshDescriptionParams& Params = FCommitMeshDescriptionParams());
	ENGINE_API void ClearMeshDescription(int32 LodIndex);

	ENGINE_API virtual void SaveBulkBlobs(FBulkBlobWriter& Writer) const override;
	// Saved source models that cannot be trusted are not loaded and a warning says so.
	ENGINE_API virtual void LoadBulkBlobs(const FBulkBlobReader& Reader) override;
	// Builds the render data of a loaded mesh whose source model has a committed description.
	ENGINE_API virtual void PostLoad() override;

	// Gives the mesh its body setup (once; a mesh that has one keeps it).
	ENGINE_API void CreateBodySetup();
	UBodySetup* GetBodySetup() const { return BodySetup; }

	// Builds the render data of LOD 0 from its committed description (the rules are written down
	// in StaticMesh.md beside this module).
	ENGINE_API void Build(bool bInSilent = false, TArray<FText>* OutErrors = nullptr);
	// Null until the first Build.
	ENGINE_API FStaticMeshRenderData* GetRenderData();
	ENGINE_API const FStaticMeshRenderData* GetRenderData() const;
	// The LODs of the render data: 0 before a build and for a mesh without triangles.
	ENGINE_API int32 GetNumLODs() const;
	ENGINE_API FBoxSphereBounds GetBounds() const;
	ENGINE_API FBox GetBoundingBox() const;

	TArray<FStaticMaterial>& GetStaticMaterials() { return StaticMaterials; }
	const TArray<FStaticMaterial>& GetStaticMaterials() const { return StaticMaterials; }
	void SetStaticMaterials(const TArray<FStaticMaterial>& InStaticMaterials) { StaticMaterials = InStaticMaterials; }
	// The slot's material, or null for an index that is not a slot.
	ENGINE_API UMaterialInterface* GetMaterial(int32 MaterialIndex) const;
	// The slot whose MaterialSlotName is the name, or INDEX_NONE.
	ENGINE_API int32 GetMaterialIndex(FName MaterialSlotName) const;

	int32 GetLightMapResolution() const { return LightMapResolution; }
	void SetLightMapResolution(int32 InLightMapResolution) { LightMapResolution = InLightMapResolution; }
	const FGuid& GetLightingGuid() const { return LightingGuid; }
	void SetLightingGuid(const FGuid& InLightingGuid = FGuid::NewGuid()) { LightingGuid = InLightingGuid; }
	int32 GetLightMapCoordinateIndex() const { return LightMapCoordinateIndex; }
	void SetLightMapCoordinateIndex(int32 InLightMapCoordinateIndex)
	{
		LightMapCoordinateIndex = InLightMapCoordinateIndex;
	}

private:
	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	TArray<FStaticMaterial> StaticMaterials;

	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	int32 LightMapResolution = 4;

	UPROPERTY(EditAnywhere, Category = "StaticMesh")
	int32 LightMapCoordinateIndex = 0;

	UPROPERTY(EditAnywhere, Category = "Collision")
	TObjectPtr<UBodySetup> BodySetup;

	FGuid LightingGuid;

	TArray<FStaticMeshSourceModel> SourceModels;
	TUniquePtr<FStaticMeshRenderData> RenderData;
};
