#pragma once

#include "Serialization/PropertyJson.h"

class UScriptStruct;

namespace UE::CoreUObject::PackageFile
{
// How the value of a core struct without reflected properties (FVector,
// FLinearColor, FTransform, FSoftObjectPath, ...) is written and read.
struct FCoreStructCodec
{
	FJson (*Write)(const void* Value);
	// False when the JSON does not have the struct's shape; the value is then unchanged.
	bool (*Read)(void* Value, const FJson& Json);
};

// Null for structs that have no saved form.
const FCoreStructCodec* FindCoreStructCodec(const UScriptStruct* Struct);
}
