/*
 * Each test builds an FSoftwareSceneRenderer over the fixture's view and target, draws, and
 * samples pixels for colour or hit proxy. The fixture makes a Size by Size view and clears the
 * target to the background colour. Pixel (Size/2, Size/2) lies on the view axis, and row 0 is the
 * top of the image. The tests check depth ordering, near-plane clipping of triangles and lines,
 * and the hit proxies written for meshes found in a world.
 */
#include "Components/DynamicMeshComponent.h"
#include "CoreMinimal.h"
#include "DynamicMesh/DynamicMesh3.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Materials/Material.h"
#include "PreviewScene.h"
#include "SceneView.h"
#include "SoftwareSceneRenderer.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32 Size = 64;

// A camera at the origin looking along +X; the image centre is the X axis.
class FSoftwareRendererTest : public testing::Test
{
protected:
	FSoftwareRendererTest()
		: View(&Family, FVector::ZeroVector, FRotator::ZeroRotator, 90.0f, 1.0f, Size, Size)
	{
		Target.Reset(Size, Size, FSoftwareSceneRenderer::BackgroundColor);
	}

	// A square across the view axis at the distance, SideLength wide.
	static void DrawSquare(FPrimitiveDrawInterface& PDI, double Distance, double SideLength, const FLinearColor& Color)
	{
		// A side of 10 puts the corners at ±5 in Y and Z. At a distance of 10 or 20 the square
		// covers the centre pixel but not pixel (0, 0).
		const double Half = 0.5 * SideLength;
		const FVector A(Distance, -Half, -Half);
		const FVector B(Distance, Half, -Half);
		const FVector C(Distance, Half, Half);
		const FVector D(Distance, -Half, Half);
		PDI.DrawTriangle(A, B, C, Color);
		PDI.DrawTriangle(A, C, D, Color);
	}

	FSceneViewFamily Family;
	FSceneView View;
	FViewportRenderTarget Target;
};
}

TEST_F(FSoftwareRendererTest, TheNearerFaceWinsWhateverTheDrawingOrder)
{
	for (const bool bNearFirst : {true, false})
	{
		SCOPED_TRACE(bNearFirst ? "near first" : "far first");
		// The target is cleared on each pass so that pixels left by the first pass cannot satisfy
		// the second.
		Target.Reset(Size, Size, FSoftwareSceneRenderer::BackgroundColor);
		FSoftwareSceneRenderer Renderer(View, Target);
		const double Distances[] = {bNearFirst ? 10.0 : 20.0, bNearFirst ? 20.0 : 10.0};
		for (const double Distance : Distances)
		{
			// Red is drawn at 10 and blue at 20. The centre must be red in both orders: a later
			// far face must not overwrite a nearer one, and a later near face must overwrite a
			// farther one.
			DrawSquare(Renderer, Distance, 10.0, Distance < 15.0 ? FLinearColor::Red : FLinearColor::Blue);
		}
		EXPECT_EQ(Target.GetColor(Size / 2, Size / 2), FColor(255, 0, 0, 255));
		EXPECT_EQ(Target.GetColor(0, 0), FSoftwareSceneRenderer::BackgroundColor);
	}
}

TEST_F(FSoftwareRendererTest, FacesAcrossTheNearPlaneAreCutNotWrapped)
{
	FSoftwareSceneRenderer Renderer(View, Target);
	// A floor below the camera that reaches from behind it to far ahead.
	Renderer.DrawTriangle(FVector(-100.0, -100.0, -5.0), FVector(1000.0, -100.0, -5.0), FVector(1000.0, 100.0, -5.0),
		FLinearColor::Green);
	Renderer.DrawTriangle(
		FVector(-100.0, -100.0, -5.0), FVector(1000.0, 100.0, -5.0), FVector(-100.0, 100.0, -5.0), FLinearColor::Green);
	// Only the lower half of the image shows the floor.
	EXPECT_EQ(Target.GetColor(Size / 2, 0), FSoftwareSceneRenderer::BackgroundColor);
	// The floor corners at X = -100 lie behind the camera. The bottom row shows floor while the
	// top row stays background, so the part behind the camera was cut at the near plane and did
	// not land in the upper half.
	EXPECT_NE(Target.GetColor(Size / 2, Size - 1), FSoftwareSceneRenderer::BackgroundColor);
}

TEST_F(FSoftwareRendererTest, RegisteredMeshesAreDrawnUnderTheirActorsHitProxy)
{
	FPreviewScene Scene;
	AActor* Actor = Scene.GetWorld()->SpawnActor<AActor>();
	UDynamicMeshComponent* Owned = NewObject<UDynamicMeshComponent>(Actor, TEXT("Owned"), RF_Transient);
	UDynamicMeshComponent* Loose = NewObject<UDynamicMeshComponent>(GetTransientPackage(), TEXT("Loose"), RF_Transient);
	for (UDynamicMeshComponent* Component : {Owned, Loose})
	{
		// Owned sits at Y = -10 and Loose at Y = +10, both at distance 50, so they cover different
		// pixels on either side of the centre.
		const double Offset = Component == Owned ? -10.0 : 10.0;
		UE::Geometry::FDynamicMesh3 Mesh;
		const int32 A = Mesh.AppendVertex(FVector(50.0, Offset - 5.0, -5.0));
		const int32 B = Mesh.AppendVertex(FVector(50.0, Offset + 5.0, -5.0));
		const int32 C = Mesh.AppendVertex(FVector(50.0, Offset, 5.0));
		Mesh.AppendTriangle(A, B, C);
		Component->SetMesh(MoveTemp(Mesh));
	}
	Actor->AddOwnedComponent(Owned);
	Scene.AddComponent(Owned, FTransform::Identity);
	Scene.AddComponent(Loose, FTransform::Identity);

	FSoftwareSceneRenderer Renderer(View, Target);
	Renderer.DrawWorld(Scene.GetWorld());

	FVector2D OwnedPixel;
	FVector2D LoosePixel;
	// Each sampled point lies inside its triangle, between Z = -5 and the apex at 5, so the pixel
	// found is covered by that mesh.
	ASSERT_TRUE(View.WorldToPixel(FVector(50.0, -10.0, 0.0), OwnedPixel));
	ASSERT_TRUE(View.WorldToPixel(FVector(50.0, 10.0, 0.0), LoosePixel));
	const HActor* Proxy =
		HitProxyCast<HActor>(Target.GetHitProxy(static_cast<int32>(OwnedPixel.X), static_cast<int32>(OwnedPixel.Y)));
	ASSERT_NE(Proxy, nullptr);
	EXPECT_EQ(Proxy->Actor, Actor);
	EXPECT_EQ(Proxy->PrimComponent, Owned);
	// A component without an actor is drawn, but nothing names it for a click.
	EXPECT_NE(Target.GetColor(static_cast<int32>(LoosePixel.X), static_cast<int32>(LoosePixel.Y)),
		FSoftwareSceneRenderer::BackgroundColor);
	EXPECT_EQ(Target.GetHitProxy(static_cast<int32>(LoosePixel.X), static_cast<int32>(LoosePixel.Y)), nullptr);
	Scene.RemoveComponent(Loose);
}

TEST_F(FSoftwareRendererTest, LinesAreCutToTheNearPlaneAndTheImage)
{
	FSoftwareSceneRenderer Renderer(View, Target);
	// From behind the camera to far ahead, below the view axis: it rises on screen towards the
	// horizon and leaves the image at its bottom edge.
	Renderer.DrawLine(FVector(-100.0, 0.0, -5.0), FVector(1.0e7, 0.0, -5.0), FLinearColor::White, SDPG_World);
	int32 Drawn = 0;
	for (int32 Y = 0; Y < Size; ++Y)
	{
		const bool bBelowHorizon = Y >= Size / 2;
		const bool bLit = Target.GetColor(Size / 2, Y) == FColor::White;
		Drawn += bLit ? 1 : 0;
		// In the centre column, lit pixels may appear only at or below the horizon row Size/2.
		EXPECT_TRUE(bBelowHorizon || !bLit) << Y;
	}
	// The line must fill nearly the whole lower half of the column, allowing up to two unlit rows.
	EXPECT_GE(Drawn, Size / 2 - 2);
	// The line has Y = 0, so it stays in column Size/2 and the bottom-left pixel keeps the
	// background colour.
	EXPECT_EQ(Target.GetColor(0, Size - 1), FSoftwareSceneRenderer::BackgroundColor);
}
