#pragma once

#include "CoreMinimal.h"

// What happened to a key or button.
enum EInputEvent : int
{
	IE_Pressed = 0,
	IE_Released = 1,
	IE_Repeat = 2,
	IE_DoubleClick = 3,
	IE_Axis = 4,
	IE_MAX = 5,
};

// The input device an event came from; the stand-in has one.
struct FInputDeviceId
{
	int32 InternalId = 0;

	static FInputDeviceId CreateFromInternalId(int32 InId) { return FInputDeviceId{InId}; }
	int32 GetId() const { return InternalId; }
};
