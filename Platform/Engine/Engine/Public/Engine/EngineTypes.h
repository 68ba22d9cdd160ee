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

// Whether a scene component may move while the game runs; renderers bake lighting of static ones.
namespace EComponentMobility
{
enum Type : uint8
{
	Static,
	Stationary,
	Movable,
};
}

// How an attachment treats one part (location, rotation or scale) of the attached component's
// transform. The stand-in keeps relative transforms only.
enum class EAttachmentRule : uint8
{
	KeepRelative,
	KeepWorld,
	SnapToTarget,
};

struct ENGINE_API FAttachmentTransformRules
{
	EAttachmentRule LocationRule;
	EAttachmentRule RotationRule;
	EAttachmentRule ScaleRule;
	bool bWeldSimulatedBodies;

	FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
		: LocationRule(InRule)
		, RotationRule(InRule)
		, ScaleRule(InRule)
		, bWeldSimulatedBodies(bInWeldSimulatedBodies)
	{
	}

	static const FAttachmentTransformRules KeepRelativeTransform;
	static const FAttachmentTransformRules KeepWorldTransform;
	static const FAttachmentTransformRules SnapToTargetIncludingScale;
};

// How much of a world a tick advances.
enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3,
};
