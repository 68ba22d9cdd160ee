// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class SEditorViewport;

enum ELevelViewportType : int32
{
	LVT_OrthoXY = 0,
	LVT_OrthoXZ = 1,
	LVT_OrthoYZ = 2,
	LVT_Perspective = 3,
	LVT_OrthoFreelook = 4,
	LVT_OrthoNegativeXY = 5,
	LVT_OrthoNegativeXZ = 6,
	LVT_OrthoNegativeYZ = 7,
	LVT_MAX,
	LVT_None = 255,
};

// What an asset editor's viewport factory is told about the viewport it makes.
struct FAssetEditorViewportConstructionArgs
{
	// Names the viewport within its layout ("<layout>.Viewport<index>").
	FName ConfigKey;
	ELevelViewportType ViewportType = LVT_Perspective;
	bool bRealtime = false;
};

using AssetEditorViewportFactoryFunction = TFunction<TSharedRef<SEditorViewport>(FAssetEditorViewportConstructionArgs)>;
