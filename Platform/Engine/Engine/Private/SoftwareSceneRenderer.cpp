/*
 * Draws a world on the CPU into a viewport render target that keeps a color, a depth and a
 * hit-proxy index per pixel. DrawWorld creates each visible primitive's scene proxy and lets it
 * draw back through this FPrimitiveDrawInterface, with an actor hit proxy current while it does.
 * DrawLine and DrawTriangle move points into camera space, clip them at the near plane and project
 * them with the scene view. Every covered pixel then passes through a depth test in WritePixel,
 * which also records the current hit proxy so GetHitProxy can report what was drawn at a pixel.
 */
#include "SoftwareSceneRenderer.h"

#include "Components/PrimitiveComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInterface.h"
#include "SceneView.h"
#include "Templates/Casts.h"

#include <limits>

const FColor FSoftwareSceneRenderer::BackgroundColor(48, 48, 48, 255);

namespace
{
// A point of a primitive in camera space: X right, Y up, Z depth.
using FCameraPoint = FVector;

// Cuts the polygon to the part at or beyond the near plane.
TArray<FCameraPoint> ClipToNearPlane(const TArray<FCameraPoint>& Polygon, double Near)
{
	// Walks each edge once, wrapping to the first point. A two-point line whose start is in front
	// and end behind gives start, crossing, crossing; with the start behind, it gives crossing,
	// end, crossing; so the first two points are the visible segment. A triangle with one vertex
	// behind becomes a quadrilateral.
	TArray<FCameraPoint> Clipped;
	for (int32 Index = 0; Index < Polygon.Num(); ++Index)
	{
		const FCameraPoint& Current = Polygon[Index];
		const FCameraPoint& Next = Polygon[(Index + 1) % Polygon.Num()];
		const bool bCurrentIn = Current.Z >= Near;
		const bool bNextIn = Next.Z >= Near;
		if (bCurrentIn)
		{
			Clipped.Add(Current);
		}
		if (bCurrentIn != bNextIn)
		{
			// Runs only when the two points lie on different sides, so their Z values differ.
			const double T = (Near - Current.Z) / (Next.Z - Current.Z);
			Clipped.Add(Current + (Next - Current) * T);
		}
	}
	return Clipped;
}

// Narrows [T0, T1] of the segment from A to B to the part inside the rectangle from the origin to
// Size, so that a line reaching far off screen costs only the pixels it covers. False when no part
// is inside.
bool ClipToRectangle(const FVector2D& A, const FVector2D& B, const FVector2D& Size, double& T0, double& T1)
{
	const FVector2D Delta = B - A;
	// Each row is a constraint Direction * t <= Distance for the left, right, top and bottom
	// edges; a negative Direction raises T0 and a positive one lowers T1. From (-100, 10) to (100,
	// 10), the left edge gives T0 = 0.5, keeping x from 0 to 100.
	const double Edges[4][2] = {{-Delta.X, A.X}, {Delta.X, Size.X - A.X}, {-Delta.Y, A.Y}, {Delta.Y, Size.Y - A.Y}};
	for (const auto& [Direction, Distance] : Edges)
	{
		if (Direction == 0.0)
		{
			if (Distance < 0.0)
			{
				return false;
			}
			continue;
		}
		const double T = Distance / Direction;
		if (Direction < 0.0)
		{
			T0 = FMath::Max(T0, T);
		}
		else
		{
			T1 = FMath::Min(T1, T);
		}
	}
	return T0 <= T1;
}
}

void FViewportRenderTarget::Reset(int32 InSizeX, int32 InSizeY, const FColor& Background)
{
	checkf(InSizeX > 0 && InSizeY > 0, TEXT("A render target of %dx%d pixels"), InSizeX, InSizeY);
	SizeX = InSizeX;
	SizeY = InSizeY;
	const int32 PixelCount = InSizeX * InSizeY;
	Colors.Init(Background, PixelCount);
	// Depths start at the largest float so the first write to any pixel passes the depth test.
	Depths.Init(std::numeric_limits<float>::max(), PixelCount);
	HitProxyIndices.Init(INDEX_NONE, PixelCount);
	HitProxies.Reset();
}

HHitProxy* FViewportRenderTarget::GetHitProxy(int32 X, int32 Y) const
{
	if (X < 0 || Y < 0 || X >= SizeX || Y >= SizeY)
	{
		return nullptr;
	}
	const int32 Index = HitProxyIndices[Y * SizeX + X];
	return Index == INDEX_NONE ? nullptr : HitProxies[Index].Get();
}

FLinearColor FSoftwareSceneRenderer::GetMaterialColor(const UMaterialInterface* Material)
{
	FLinearColor Color(0.5f, 0.5f, 0.5f, 1.0f);
	if (Material)
	{
		Material->GetVectorParameterValue(FHashedMaterialParameterInfo(TEXT("BaseColor")), Color);
	}
	return Color;
}

FSoftwareSceneRenderer::FSoftwareSceneRenderer(const FSceneView& InView, FViewportRenderTarget& InTarget)
	: FPrimitiveDrawInterface(&InView)
	, SceneView(InView)
	, Target(InTarget)
{
	checkf(InTarget.SizeX == InView.SizeX && InTarget.SizeY == InView.SizeY,
		TEXT("The render target (%dx%d) does not match the view (%dx%d)"), InTarget.SizeX, InTarget.SizeY, InView.SizeX,
		InView.SizeY);
}

void FSoftwareSceneRenderer::DrawWorld(const UWorld* World)
{
	checkf(World, TEXT("FSoftwareSceneRenderer::DrawWorld without a world"));
	for (UActorComponent* Component : World->GetRegisteredComponents())
	{
		UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
		if (!Primitive || !Primitive->IsVisible())
		{
			continue;
		}
		// The proxy lives only for this primitive's draw.
		const TUniquePtr<FPrimitiveSceneProxy> Proxy(Primitive->CreateSceneProxy());
		if (!Proxy)
		{
			continue;
		}
		AActor* Owner = Primitive->GetOwner();
		TSharedPtr<HHitProxy> HitProxy;
		if (Owner)
		{
			// Primitives without an owner draw with no hit proxy, leaving INDEX_NONE in their
			// pixels.
			HitProxy = MakeShared<HActor>(Owner, Primitive);
		}
		SetHitProxy(HitProxy.Get());
		Proxy->DrawDynamicElements(this, &SceneView);
		SetHitProxy(nullptr);
	}
}

void FSoftwareSceneRenderer::SetHitProxy(HHitProxy* HitProxy)
{
	if (!HitProxy)
	{
		CurrentHitProxyIndex = INDEX_NONE;
		return;
	}
	// Each call appends an entry, and its index is what WritePixel stores.
	CurrentHitProxyIndex = Target.HitProxies.Add(HitProxy->AsShared());
}

void FSoftwareSceneRenderer::DrawLine(const FVector& Start, const FVector& End, const FLinearColor& Color,
	uint8 DepthPriorityGroup, float Thickness, float DepthBias, bool bScreenSpace)
{
	(void)Thickness;
	(void)DepthBias;
	checkf(!bScreenSpace, TEXT("DrawLine: screen-space lines are not supported"));
	checkf(DepthPriorityGroup == SDPG_World, TEXT("DrawLine: only the world pass is supported"));
	const TArray<FCameraPoint> Clipped =
		ClipToNearPlane({SceneView.WorldToCamera(Start), SceneView.WorldToCamera(End)}, SceneView.NearClippingDistance);
	if (Clipped.Num() < 2)
	{
		return;
	}
	const FCameraPoint& A = Clipped[0];
	const FCameraPoint& B = Clipped[1];
	const FVector2D PixelA = SceneView.CameraToPixel(A);
	const FVector2D PixelB = SceneView.CameraToPixel(B);
	double T0 = 0.0;
	double T1 = 1.0;
	if (!ClipToRectangle(PixelA, PixelB, FVector2D(Target.SizeX, Target.SizeY), T0, T1))
	{
		return;
	}
	const FColor LineColor = Color.ToFColor(true);
	const FVector2D Span = (PixelB - PixelA) * (T1 - T0);
	// About one sample per pixel along the longer axis of the visible span: a span of 10.2 by 3
	// pixels gives 11 steps and 12 samples.
	const int32 Steps = FMath::Max(1, FMath::CeilToInt32(FMath::Max(FMath::Abs(Span.X), FMath::Abs(Span.Y))));
	for (int32 Step = 0; Step <= Steps; ++Step)
	{
		const double T = T0 + (T1 - T0) * Step / Steps;
		const FVector2D Pixel = PixelA + (PixelB - PixelA) * T;
		// Depth is linear in 1/z across the screen.
		const double Depth = 1.0 / ((1.0 - T) / A.Z + T / B.Z);
		// Lines lying on a surface are shown over it.
		WritePixel(
			FMath::FloorToInt32(Pixel.X), FMath::FloorToInt32(Pixel.Y), static_cast<float>(Depth * 0.999), LineColor);
	}
}

void FSoftwareSceneRenderer::DrawTriangle(
	const FVector& A, const FVector& B, const FVector& C, const FLinearColor& Color)
{
	// Degenerate triangles have a zero normal and are skipped.
	const FVector Normal = FVector::CrossProduct(B - A, C - A).GetSafeNormal();
	if (Normal.IsZero())
	{
		return;
	}
	const double Facing = FMath::Abs(FVector::DotProduct(Normal, SceneView.GetViewDirection()));
	// Lit from the view, with both sides alike: 0.3 edge-on, rising to 1.0 when facing the view; a
	// facing of 0.5 gives 0.65.
	const float Intensity = static_cast<float>(0.3 + 0.7 * Facing);
	const FLinearColor Shaded(Color.R * Intensity, Color.G * Intensity, Color.B * Intensity, 1.0f);
	const FColor PixelColor = Shaded.ToFColor(true);

	const TArray<FCameraPoint> Clipped =
		ClipToNearPlane({SceneView.WorldToCamera(A), SceneView.WorldToCamera(B), SceneView.WorldToCamera(C)},
			SceneView.NearClippingDistance);
	// Fans the clipped polygon into triangles; nothing is drawn when it lies wholly before the
	// near plane.
	for (int32 Index = 1; Index + 1 < Clipped.Num(); ++Index)
	{
		FillScreenTriangle(Clipped[0], Clipped[Index], Clipped[Index + 1], PixelColor);
	}
}

void FSoftwareSceneRenderer::FillScreenTriangle(
	const FVector& CameraA, const FVector& CameraB, const FVector& CameraC, const FColor& Color)
{
	const FVector2D A = SceneView.CameraToPixel(CameraA);
	const FVector2D B = SceneView.CameraToPixel(CameraB);
	const FVector2D C = SceneView.CameraToPixel(CameraC);
	// Twice the signed screen area; dividing the weights by it makes them positive inside for
	// either winding.
	const double Area = (B.X - A.X) * (C.Y - A.Y) - (B.Y - A.Y) * (C.X - A.X);
	if (FMath::Abs(Area) < UE_SMALL_NUMBER)
	{
		return;
	}
	// The bounding box is clamped to the target, so off-screen parts cost nothing.
	const int32 MinX = FMath::Max(0, FMath::FloorToInt32(FMath::Min3(A.X, B.X, C.X)));
	const int32 MaxX = FMath::Min(Target.SizeX - 1, FMath::CeilToInt32(FMath::Max3(A.X, B.X, C.X)));
	const int32 MinY = FMath::Max(0, FMath::FloorToInt32(FMath::Min3(A.Y, B.Y, C.Y)));
	const int32 MaxY = FMath::Min(Target.SizeY - 1, FMath::CeilToInt32(FMath::Max3(A.Y, B.Y, C.Y)));
	for (int32 Y = MinY; Y <= MaxY; ++Y)
	{
		for (int32 X = MinX; X <= MaxX; ++X)
		{
			const FVector2D P(X + 0.5, Y + 0.5);
			const double WA = ((B.X - P.X) * (C.Y - P.Y) - (B.Y - P.Y) * (C.X - P.X)) / Area;
			const double WB = ((C.X - P.X) * (A.Y - P.Y) - (C.Y - P.Y) * (A.X - P.X)) / Area;
			const double WC = 1.0 - WA - WB;
			if (WA < 0.0 || WB < 0.0 || WC < 0.0)
			{
				continue;
			}
			// The barycentric weights are in screen space, where 1/z, not z, interpolates
			// linearly.
			const double InverseDepth = WA / CameraA.Z + WB / CameraB.Z + WC / CameraC.Z;
			WritePixel(X, Y, static_cast<float>(1.0 / InverseDepth), Color);
		}
	}
}

void FSoftwareSceneRenderer::WritePixel(int32 X, int32 Y, float Depth, const FColor& Color)
{
	if (X < 0 || Y < 0 || X >= Target.SizeX || Y >= Target.SizeY)
	{
		return;
	}
	const int32 Index = Y * Target.SizeX + X;
	// Ties keep the earlier write.
	if (Depth >= Target.Depths[Index])
	{
		return;
	}
	Target.Depths[Index] = Depth;
	Target.Colors[Index] = Color;
	// The hit proxy is stored only with a winning write, so picking reports what is visible.
	Target.HitProxyIndices[Index] = CurrentHitProxyIndex;
}
