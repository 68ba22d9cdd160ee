#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>

// Descriptor files read through nlohmann-json, with the field rules of the
// engine's JSON objects: names ignore case and, of fields whose names differ
// only in case, the last one counts. Typed reads fail, leaving the output
// alone, when the field is absent or of another type.
namespace UE::Projects::Private
{
using FJson = nlohmann::ordered_json;

// Parses a complete JSON text (RFC 8259). On failure OutError names the
// problem and its line.
bool ParseJson(const FString& Text, FJson& OutRoot, FString& OutError);

const FJson* FindField(const FJson& Object, const TCHAR* Name);
bool TryGetString(const FJson& Object, const TCHAR* Name, FString& Out);
bool TryGetBool(const FJson& Object, const TCHAR* Name, bool& Out);
// A number without a fractional part that fits an int32.
bool TryGetInt(const FJson& Object, const TCHAR* Name, int32& Out);
// The text of a JSON string value.
FString ToFString(const FJson& String);
}
