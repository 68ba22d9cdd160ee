#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "AnimationAsset.generated.h"

class USkeletalMesh;
class USkeleton;

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogAnimation, Log, All);

// The base of assets that animate a skeleton: the skeleton they play on and the mesh the editor
// previews them with.
UCLASS(Abstract, MinimalAPI, BlueprintType)
class UAnimationAsset : public UObject
{
	GENERATED_BODY()

public:
	USkeleton* GetSkeleton() const { return Skeleton; }
	ENGINE_API void SetSkeleton(USkeleton* NewSkeleton);

	// The mesh the animation is shown with in the editor; a saved one is loaded on first request.
	ENGINE_API void SetPreviewMesh(USkeletalMesh* PreviewMesh, bool bMarkAsDirty = true);
	ENGINE_API USkeletalMesh* GetPreviewMesh() const;

private:
	UPROPERTY(Category = Animation, VisibleAnywhere)
	TObjectPtr<USkeleton> Skeleton;

#if WITH_EDITORONLY_DATA
	UPROPERTY(Category = Animation, EditAnywhere)
	TSoftObjectPtr<USkeletalMesh> PreviewSkeletalMesh;
#endif
};
