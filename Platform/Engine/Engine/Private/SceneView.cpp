/*
 * Models a pinhole camera of a fixed pixel size. The constructor turns the rotation into right, up
 * and forward axes and precomputes a pixel scale. WorldToCamera expresses a world point in those
 * axes as X right, Y up, Z depth, and CameraToPixel divides by depth. WorldToPixel chains the two
 * after rejecting points nearer than the near clipping distance.
 */
#include "SceneView.h"

#include "Math/RotationMatrix.h"

FSceneView::FSceneView(const FSceneViewFamily* InFamily, const FVector& InViewLocation, const FRotator& InViewRotation,
	float InFOVDegrees, float InNearClippingDistance, int32 InSizeX, int32 InSizeY)
	: Family(InFamily)
	, ViewLocation(InViewLocation)
	, ViewRotation(InViewRotation)
	, FOV(InFOVDegrees)
	, NearClippingDistance(InNearClippingDistance)
	, SizeX(InSizeX)
	, SizeY(InSizeY)
{
	checkf(InSizeX > 0 && InSizeY > 0, TEXT("FSceneView of %dx%d pixels"), InSizeX, InSizeY);
	checkf(InFOVDegrees > 0.0f && InFOVDegrees < 180.0f, TEXT("FSceneView with a field of view of %f"), InFOVDegrees);
	const FRotationMatrix Rotation(InViewRotation);
	Forward = Rotation.GetScaledAxis(EAxis::X);
	Right = Rotation.GetScaledAxis(EAxis::Y);
	Up = Rotation.GetScaledAxis(EAxis::Z);
	// Focal length in pixels, so half the field of view spans half the width: 800 pixels at 90
	// degrees gives 400, and a point with X equal to Z lands at 400 + 400 = 800.
	PixelScale = 0.5 * InSizeX / FMath::Tan(FMath::DegreesToRadians(0.5 * InFOVDegrees));
}

FVector FSceneView::WorldToCamera(const FVector& WorldPoint) const
{
	const FVector Offset = WorldPoint - ViewLocation;
	return FVector(
		FVector::DotProduct(Offset, Right), FVector::DotProduct(Offset, Up), FVector::DotProduct(Offset, Forward));
}

FVector2D FSceneView::CameraToPixel(const FVector& CameraPoint) const
{
	// Y is subtracted because pixel rows grow downward; Z is not checked here.
	return FVector2D(0.5 * SizeX + PixelScale * CameraPoint.X / CameraPoint.Z,
		0.5 * SizeY - PixelScale * CameraPoint.Y / CameraPoint.Z);
}

bool FSceneView::WorldToPixel(const FVector& WorldPoint, FVector2D& OutPixelLocation) const
{
	const FVector CameraPoint = WorldToCamera(WorldPoint);
	if (CameraPoint.Z < NearClippingDistance)
	{
		return false;
	}
	OutPixelLocation = CameraToPixel(CameraPoint);
	return true;
}
