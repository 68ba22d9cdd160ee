#pragma once

#include "CoreMinimal.h"

class FSceneView;
class HHitProxy;

// Which pass a primitive is drawn in; the foreground pass is drawn over the world.
enum ESceneDepthPriorityGroup
{
	SDPG_World,
	SDPG_Foreground,
	SDPG_MAX,
};

// What scene proxies and viewport clients draw with. Everything drawn after SetHitProxy belongs to
// that hit proxy (null: to nothing). DrawTriangle stands for the engine's mesh batches: the
// stand-in's renderer shades each triangle flat in the given colour.
class FPrimitiveDrawInterface
{
public:
	explicit FPrimitiveDrawInterface(const FSceneView* InView)
		: View(InView)
	{
	}
	virtual ~FPrimitiveDrawInterface() = default;

	virtual void SetHitProxy(HHitProxy* HitProxy) = 0;
	virtual void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color, uint8 DepthPriorityGroup,
		float Thickness = 0.0f, float DepthBias = 0.0f, bool bScreenSpace = false) = 0;
	virtual void DrawTriangle(const FVector& A, const FVector& B, const FVector& C, const FLinearColor& Color) = 0;

	const FSceneView* View;
};

// What a primitive component hands the renderer each frame: it draws the component as it is when
// the proxy is made.
class FPrimitiveSceneProxy
{
public:
	virtual ~FPrimitiveSceneProxy() = default;
	virtual void DrawDynamicElements(FPrimitiveDrawInterface* PDI, const FSceneView* View) const = 0;
};
