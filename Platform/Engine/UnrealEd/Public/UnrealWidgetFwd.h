// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

namespace UE::Widget
{
// What the transform widget does; WM_Max counts the modes.
enum EWidgetMode : int
{
	WM_None = -1,
	WM_Translate,
	WM_TranslateRotateZ,
	WM_2D,
	WM_Rotate,
	WM_Scale,
	WM_Max,
};
}

// The space the transform widget works in.
enum ECoordSystem : int
{
	COORD_None = -1,
	COORD_World,
	COORD_Local,
	COORD_Parent,
	COORD_Max,
};
