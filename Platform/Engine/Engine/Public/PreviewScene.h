#pragma once

#include "CoreMinimal.h"
#include "UObject/GCObject.h"
#include "UObject/ObjectPtr.h"

class UActorComponent;
class UWorld;

// A world of its own for an editor's preview: the components added to it are registered with
// its world (so the preview's renderer draws them) and kept alive by the scene until removed.
// The directional light and the sky are settings only; the stand-in's renderer shades flat.
class ENGINE_API FPreviewScene : public FGCObject
{
public:
	struct ConstructionValues
	{
		// The engine's defaults, set in the constructor so that the enclosing class can take a
		// default-made value as a default argument.
		ConstructionValues()
			: LightRotation(-40.0, -67.5, 0.0)
			, SkyBrightness(1.0f)
			, LightBrightness(UE_PI)
			, bDefaultLighting(true)
		{
		}

		FRotator LightRotation;
		float SkyBrightness;
		float LightBrightness;
		bool bDefaultLighting;

		ConstructionValues& SetLightRotation(const FRotator& Rotation)
		{
			LightRotation = Rotation;
			return *this;
		}
		ConstructionValues& SetSkyBrightness(float Brightness)
		{
			SkyBrightness = Brightness;
			return *this;
		}
		ConstructionValues& SetLightBrightness(float Brightness)
		{
			LightBrightness = Brightness;
			return *this;
		}
	};

	explicit FPreviewScene(ConstructionValues CVS = ConstructionValues());
	// Unregisters the components still in the scene and destroys the world's actors.
	~FPreviewScene() override;
	FPreviewScene(const FPreviewScene&) = delete;
	FPreviewScene& operator=(const FPreviewScene&) = delete;

	// Places a scene component at LocalToWorld (relative to nothing) and registers the component
	// with the scene's world. Attaching to the scene's root is not supported.
	virtual void AddComponent(UActorComponent* Component, const FTransform& LocalToWorld, bool bAttachToRoot = false);
	// Unregisters the component and lets the scene forget it; a component not in the scene is
	// only unregistered.
	virtual void RemoveComponent(UActorComponent* Component);

	UWorld* GetWorld() const { return PreviewWorld; }
	const TArray<TObjectPtr<UActorComponent>>& GetComponents() const { return Components; }
	const ConstructionValues& GetConstructionValues() const { return Values; }

	// FGCObject
	void AddReferencedObjects(FReferenceCollector& Collector) override;
	FString GetReferencerName() const override { return TEXT("FPreviewScene"); }

private:
	ConstructionValues Values;
	TObjectPtr<UWorld> PreviewWorld;
	TArray<TObjectPtr<UActorComponent>> Components;
};
