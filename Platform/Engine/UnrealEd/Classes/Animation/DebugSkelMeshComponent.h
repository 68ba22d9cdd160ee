#pragma once

#include "CoreMinimal.h"
#include "Components/SkeletalMeshComponent.h"
#include "UObject/ObjectPtr.h"
#include "DebugSkelMeshComponent.generated.h"

class UAnimationAsset;

// The skeletal mesh component of the animation editor's preview, which shows the asset being
// edited. Nothing plays over time headless: a previewed pose asset shows its first pose at full
// weight (each track's transform on the bone of its name, the reference pose on the others); any
// other asset, or no preview, shows the reference pose.
UCLASS()
class UNREALED_API UDebugSkelMeshComponent : public USkeletalMeshComponent
{
	GENERATED_BODY()

public:
	void EnablePreview(bool bEnable, UAnimationAsset* PreviewAsset);
	bool IsPreviewOn() const { return PreviewAsset != nullptr; }
	UAnimationAsset* GetPreviewAsset() const { return PreviewAsset; }

private:
	UPROPERTY()
	TObjectPtr<UAnimationAsset> PreviewAsset;
};
