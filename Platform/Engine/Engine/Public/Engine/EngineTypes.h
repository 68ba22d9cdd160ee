#pragma once

#include "CoreMinimal.h"
#include "EngineTypes.generated.h"

// How a material's surface combines with what lies behind it.
UENUM()
enum EBlendMode : int
{
	BLEND_Opaque,
	// Opaque where the opacity mask passes the clip value, nothing elsewhere.
	BLEND_Masked,
	BLEND_Translucent,
	BLEND_Additive,
	BLEND_Modulate,
	BLEND_AlphaComposite,
	BLEND_AlphaHoldout,
	BLEND_MAX,
};
