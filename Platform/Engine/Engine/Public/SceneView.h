#pragma once

#include "CoreMinimal.h"
#include "ShowFlags.h"

class FViewport;

// What the views of one frame of a viewport share.
struct FSceneViewFamily
{
	FEngineShowFlags EngineShowFlags;
};

// One perspective view of a world: the camera's place, rotation and horizontal field of view,
// the near clipping distance and the size in pixels. Camera space here has X to the right, Y up
// and Z along the view direction (depth).
class ENGINE_API FSceneView
{
public:
	FSceneView(const FSceneViewFamily* InFamily, const FVector& InViewLocation, const FRotator& InViewRotation,
		float InFOVDegrees, float InNearClippingDistance, int32 InSizeX, int32 InSizeY);

	const FSceneViewFamily* Family;
	FVector ViewLocation;
	FRotator ViewRotation;
	float FOV;
	float NearClippingDistance;
	int32 SizeX;
	int32 SizeY;

	FVector GetViewDirection() const { return Forward; }
	FVector GetViewRight() const { return Right; }
	FVector GetViewUp() const { return Up; }

	// The point in camera space.
	FVector WorldToCamera(const FVector& WorldPoint) const;
	// The pixel position of a point in camera space in front of the near plane.
	FVector2D CameraToPixel(const FVector& CameraPoint) const;
	// The pixel position of a world point; false for a point behind the near plane.
	bool WorldToPixel(const FVector& WorldPoint, FVector2D& OutPixelLocation) const;

private:
	FVector Forward;
	FVector Right;
	FVector Up;
	// Pixels per unit of X/Z (or Y/Z) at the image plane.
	double PixelScale;
};
