#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "PrimitiveComponent.generated.h"

class FPrimitiveSceneProxy;
class UMaterialInterface;

// A scene component with geometry that renderers draw and clicks can hit. Materials are asked of
// it by slot; a primitive without geometry has none.
UCLASS(Abstract)
class ENGINE_API UPrimitiveComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	virtual int32 GetNumMaterials() const { return 0; }
	virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const
	{
		(void)ElementIndex;
		return nullptr;
	}
	virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);

	// A proxy that draws the component as it is now, owned by the caller; null when there is
	// nothing to draw.
	virtual FPrimitiveSceneProxy* CreateSceneProxy() { return nullptr; }

	// Whether a renderer draws the component.
	bool IsVisible() const { return bVisible; }
	void SetVisibility(bool bNewVisibility) { bVisible = bNewVisibility; }

	// Tells the renderers that what they keep of the component is stale; the stand-in's renderers
	// read the component on every draw, so only the count of requests is kept.
	void MarkRenderStateDirty() { ++RenderStateDirtyCount; }
	int32 GetRenderStateDirtyCount() const { return RenderStateDirtyCount; }

private:
	bool bVisible = true;
	int32 RenderStateDirtyCount = 0;
};
