#pragma once

#include "CoreMinimal.h"
#include "GeometryCache.h"
#include "GroomAsset.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "GroomBindingAsset.generated.h"

HAIRSTRANDSCORE_API DECLARE_LOG_CATEGORY_EXTERN(LogGroomBinding, Log, All);

// The kind of mesh a groom is attached to.
UENUM()
enum class EGroomBindingMeshType : uint8
{
	SkeletalMesh,
	GeometryCache
};

// Attaches a groom to a mesh so that its strands follow the mesh's surface. The stand-in binds to
// geometry caches only: Build checks that the groom and the target cache are there and that the
// cache has triangles to attach to at its start; transferring a groom from a differing source
// mesh is not supported.
UCLASS(BlueprintType)
class HAIRSTRANDSCORE_API UGroomBindingAsset : public UObject
{
	GENERATED_BODY()

public:
	EGroomBindingMeshType GetGroomBindingType() const { return GroomBindingType; }
	void SetGroomBindingType(EGroomBindingMeshType InGroomBindingType) { GroomBindingType = InGroomBindingType; }

	UGroomAsset* GetGroom() const { return Groom; }
	void SetGroom(UGroomAsset* InGroom) { Groom = InGroom; }

	// The mesh the groom was made on, when it differs from the target.
	UGeometryCache* GetSourceGeometryCache() const { return SourceGeometryCache; }
	void SetSourceGeometryCache(UGeometryCache* InSourceGeometryCache) { SourceGeometryCache = InSourceGeometryCache; }

	UGeometryCache* GetTargetGeometryCache() const { return TargetGeometryCache; }
	void SetTargetGeometryCache(UGeometryCache* InTargetGeometryCache) { TargetGeometryCache = InTargetGeometryCache; }

	// Points used to carry the groom from a source mesh to the target.
	int32 GetNumInterpolationPoints() const { return NumInterpolationPoints; }
	void SetNumInterpolationPoints(int32 InNumInterpolationPoints)
	{
		NumInterpolationPoints = InNumInterpolationPoints;
	}

	// The section of the target matched with the source's.
	int32 GetMatchingSection() const { return MatchingSection; }
	void SetMatchingSection(int32 InMatchingSection) { MatchingSection = InMatchingSection; }

	// Binds the groom to the target; IsValid tells whether it could. A binding that cannot be made
	// is reported in LogGroomBinding.
	void Build();
	bool IsValid() const { return bIsValid; }

	// A loaded binding is built again from what it names, as its bound data is not saved.
	void PostLoad() override;

private:
	// Why the binding cannot be made, or empty when it can.
	FString FindBindingProblem() const;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	EGroomBindingMeshType GroomBindingType = EGroomBindingMeshType::SkeletalMesh;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	TObjectPtr<UGroomAsset> Groom;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	TObjectPtr<UGeometryCache> SourceGeometryCache;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	TObjectPtr<UGeometryCache> TargetGeometryCache;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	int32 NumInterpolationPoints = 100;

	UPROPERTY(EditAnywhere, Category = "BuildSettings")
	int32 MatchingSection = 0;

	bool bIsValid = false;
};
