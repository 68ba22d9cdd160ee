#pragma once

// What a generated .gen.cpp needs.
#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/PropertyFactory.h"
#include "UObject/UObjectCodeGen.h"
#include "UObject/UnrealType.h"
