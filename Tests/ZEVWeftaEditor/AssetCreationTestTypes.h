// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Animation/Skeleton.h"
#include "Engine/Texture.h"
#include "Engine/Texture2D.h"
#include "UObject/Object.h"
#include "AssetCreationTestTypes.generated.h"

namespace ZEVWeftaEditorTests
{
/**
 * What happened to the recording assets, in order: "Created <name>" and "PreEditChange <name>"
 * (with " <property>" when a property was given). Kept outside the objects, since replacing an
 * object in place constructs the new one over the old one's memory.
 */
TArray<FString>& GetAssetEvents();
} // namespace ZEVWeftaEditorTests

/** A texture that records its creation and the warnings that it is about to change. */
UCLASS()
class UZEVTestRecordingTexture : public UTexture2D
{
	GENERATED_BODY()

public:
	virtual void PostInitProperties() override;
	virtual void PreEditChange(FProperty* PropertyAboutToChange) override;

	UPROPERTY()
	int32 Marker = 0;
};

/** A skeleton that records its creation and the warnings that it is about to change. */
UCLASS()
class UZEVTestRecordingSkeleton : public USkeleton
{
	GENERATED_BODY()

public:
	virtual void PostInitProperties() override;
	virtual void PreEditChange(FProperty* PropertyAboutToChange) override;

	UPROPERTY()
	int32 Marker = 0;
};

/** An object that uses a texture, as a material does. */
UCLASS()
class UZEVTestTextureUser : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UTexture> Texture;
};
