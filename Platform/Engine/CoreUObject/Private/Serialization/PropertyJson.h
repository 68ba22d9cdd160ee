#pragma once

#include "CoreMinimal.h"

#include <nlohmann/json.hpp>
#include <string>

class UObject;
class UStruct;
class FProperty;

// Reflected values as JSON, the text of package files (see PackageFormat.md).
namespace UE::CoreUObject::PackageFile
{
// Keys keep the order they were written in, so files list properties as classes declare them.
using FJson = nlohmann::ordered_json;

std::string ToUtf8(const FString& Text);
FString FromUtf8(const std::string& Text);

// Floating point values as JSON numbers, floats in their shortest form; the
// values JSON has no number for as "NaN", "Infinity" and "-Infinity".
FJson WriteFloatingPoint(double Value);
FJson WriteFloatingPoint(float Value);
bool ReadFloatingPoint(const FJson& Json, double& OutValue);

// Turns object references into the paths the file holds while a package is saved.
class IObjectPathWriter
{
public:
	virtual ~IObjectPathWriter() = default;
	// False (with the reason) when a strong reference to Object cannot be saved.
	virtual bool StrongReferencePath(const UObject* Object, FString& OutPath, FString& OutReason) = 0;
	// Weak references to objects that are not saved become null.
	virtual FString WeakReferencePath(const UObject* Object) = 0;
};

// Turns paths of the file back into objects while a package is loaded.
class IObjectPathReader
{
public:
	virtual ~IObjectPathReader() = default;
	// The object, loading its package when it is another one; null (after a warning) when it cannot be had.
	virtual UObject* ResolvePath(const FString& ObjectPath) = 0;
};

struct FJsonWriteContext
{
	IObjectPathWriter& Paths;
	// Why values could not be written ("Object.Property: reason").
	TArray<FString> Errors;
	// Where the value being written sits, for the messages.
	FString Trail;
};

struct FJsonReadContext
{
	IObjectPathReader& Paths;
	// The file being read, for the warnings.
	FString Source;
	FString Trail;
};

// Every saved (not transient) property of a class or struct value.
FJson WriteProperties(const UStruct* Struct, const void* Container, FJsonWriteContext& Context);
// Sets the properties the JSON object names; the others keep their values.
// Unknown names and values of the wrong kind are skipped with a warning.
void ReadProperties(const UStruct* Struct, void* Container, const FJson& Properties, FJsonReadContext& Context);

// Whether a property is written to package files.
bool IsSavedProperty(const FProperty* Property);
}
