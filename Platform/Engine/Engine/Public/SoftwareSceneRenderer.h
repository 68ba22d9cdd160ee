#pragma once

#include "CoreMinimal.h"
#include "HitProxies.h"
#include "SceneManagement.h"

class FSceneView;
class UMaterialInterface;
class UWorld;

// The pixels a viewport's renderer writes: a colour buffer, a depth buffer (camera depth) and a
// hit-proxy buffer naming, per pixel, the proxy drawn there (INDEX_NONE: none).
struct ENGINE_API FViewportRenderTarget
{
	int32 SizeX = 0;
	int32 SizeY = 0;
	TArray<FColor> Colors;
	TArray<float> Depths;
	TArray<int32> HitProxyIndices;
	TArray<TSharedPtr<HHitProxy>> HitProxies;

	// Resizes and clears every buffer.
	void Reset(int32 InSizeX, int32 InSizeY, const FColor& Background);
	FColor GetColor(int32 X, int32 Y) const { return Colors[Y * SizeX + X]; }
	// The proxy drawn at the pixel; null outside the target or where nothing was drawn.
	HHitProxy* GetHitProxy(int32 X, int32 Y) const;
};

// The stand-in's renderer: rasterises into a render target in software. Triangles are shaded
// flat, lit by a light at the camera (full colour for a face seen head on, 30 % for one seen edge
// on, both sides alike), depth-tested against each other and against lines. Each primitive
// component registered with the world and visible is drawn through its scene proxy under an
// HActor hit proxy of its owning actor.
class ENGINE_API FSoftwareSceneRenderer : public FPrimitiveDrawInterface
{
public:
	static const FColor BackgroundColor;
	// The colour a material is drawn in: its "BaseColor" vector parameter, else mid grey.
	static FLinearColor GetMaterialColor(const UMaterialInterface* Material);

	FSoftwareSceneRenderer(const FSceneView& InView, FViewportRenderTarget& InTarget);

	// Draws the visible primitive components registered with the world, in registration order.
	void DrawWorld(const UWorld* World);

	// FPrimitiveDrawInterface
	void SetHitProxy(HHitProxy* HitProxy) override;
	void DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color, uint8 DepthPriorityGroup,
		float Thickness = 0.0f, float DepthBias = 0.0f, bool bScreenSpace = false) override;
	void DrawTriangle(const FVector& A, const FVector& B, const FVector& C, const FLinearColor& Color) override;

private:
	void FillScreenTriangle(const FVector& A, const FVector& B, const FVector& C, const FColor& Color);
	void WritePixel(int32 X, int32 Y, float Depth, const FColor& Color);

	const FSceneView& SceneView;
	FViewportRenderTarget& Target;
	int32 CurrentHitProxyIndex = INDEX_NONE;
};
