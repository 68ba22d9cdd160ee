#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BodySetup.generated.h"

// How a body's collision is traced: its simple shapes, its triangles, or the project's default.
UENUM()
enum ECollisionTraceFlag : int
{
	CTF_UseDefault,
	CTF_UseSimpleAndComplex,
	CTF_UseSimpleAsComplex,
	CTF_UseComplexAsSimple,
	CTF_MAX,
};

// The physics body of a mesh asset. The stand-in simulates no physics: a body setup records that
// the mesh has one and how it would be traced, with no collision shapes.
UCLASS(MinimalAPI)
class UBodySetup : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Collision")
	TEnumAsByte<ECollisionTraceFlag> CollisionTraceFlag = CTF_UseDefault;
};
