// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

enum EHorizontalAlignment : int
{
	HAlign_Fill,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right,
};

enum EVerticalAlignment : int
{
	VAlign_Fill,
	VAlign_Top,
	VAlign_Center,
	VAlign_Bottom,
};

enum class EOrientation : uint8
{
	Orient_Horizontal,
	Orient_Vertical,
};

// What caused a selection to change.
namespace ESelectInfo
{
enum Type
{
	OnKeyPress,
	OnNavigation,
	OnMouseClick,
	Direct,
};
}
