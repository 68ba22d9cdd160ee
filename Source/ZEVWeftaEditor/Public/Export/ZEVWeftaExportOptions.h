// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZEVWeftaExportOptions.generated.h"

class UAnimationAsset;
class UDebugSkelMeshComponent;
class USkeletalMeshComponent;
class USkeleton;
class UStaticMesh;

// What an export dialog shows in its details view. The options only display what the animation
// editor handed over; the user cannot change them there.
UCLASS()
class ZEVWEFTAEDITOR_API UZEVWeftaExportOptionBase : public UObject
{
	GENERATED_BODY()
};

UCLASS()
class ZEVWEFTAEDITOR_API UZEVStaticMeshWeftaExportOption : public UZEVWeftaExportOptionBase
{
	GENERATED_BODY()

public:
	bool CanEditChange(const FProperty* InProperty) const override;

	UPROPERTY(EditAnywhere, Category = "Mesh")
	UStaticMesh* staticMesh = nullptr;
};

UCLASS()
class ZEVWEFTAEDITOR_API UZEVSkeletalMeshWeftaExportOption : public UZEVWeftaExportOptionBase
{
	GENERATED_BODY()

public:
	bool CanEditChange(const FProperty* InProperty) const override;

	// When set, the merged mesh is re-targeted to this skeleton before it is sent.
	UPROPERTY(EditAnywhere, Category = "Skeleton")
	USkeleton* refSkeleton = nullptr;

	UPROPERTY(EditAnywhere, Category = "Skeleton")
	USkeleton* baseSkeleton = nullptr;

	UPROPERTY(EditAnywhere, Instanced, Category = "Mesh", meta = (EditInline = "true"))
	TArray<USkeletalMeshComponent*> targetComponents;

	UPROPERTY(EditAnywhere, Instanced, Category = "Mesh", meta = (EditInline = "true"))
	UDebugSkelMeshComponent* previewSkelMeshComponent = nullptr;

	UPROPERTY(EditAnywhere, Category = "Animation")
	UAnimationAsset* animationAsset = nullptr;
};
