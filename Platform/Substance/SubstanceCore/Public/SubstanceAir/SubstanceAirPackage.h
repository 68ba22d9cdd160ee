#pragma once

#include "CoreMinimal.h"

// Descriptions read from a Substance archive: its graphs with their inputs and outputs.
namespace SubstanceAir
{
enum class EInputType : uint8
{
	Integer,
	Float,
};

// One input of a graph: its identifier, type and default value (one to four components).
struct FInputDesc
{
	FString Identifier;
	EInputType Type = EInputType::Float;
	TArray<float> DefaultValue;
};

// One output of a graph: an image rendered from the graph's inputs.
struct FOutputDesc
{
	FString Identifier;
};

struct FGraphDesc
{
	FString Identifier;
	TArray<FInputDesc> Inputs;
	TArray<FOutputDesc> Outputs;

	const FInputDesc* FindInput(const FString& InputIdentifier) const;
};

// The contents of one archive. An archive that cannot be read describes no graph.
struct FPackageDesc
{
	TArray<FGraphDesc> Graphs;
};

// The input every graph has: the output size as two log2 values (width, height).
inline const TCHAR* OutputSizeInput = TEXT("$outputsize");

// The output size a graph starts with: 2^8 = 256 pixels square.
inline constexpr int32 DefaultOutputSizeLog2 = 8;

// The largest output side that is rendered: 2^12 = 4096 pixels.
inline constexpr int32 MaxOutputSizeLog2 = 12;

// Reads an archive (format described in the plug-in stand-in's README). Reading stops at the
// first NUL byte, so a buffer may carry a terminating zero. Null only for an empty buffer; an
// archive that cannot be read gives a description without graphs and a log line.
SUBSTANCECORE_API TSharedPtr<FPackageDesc> ReadPackage(const uint8* Bytes, int32 ByteCount);
} // namespace SubstanceAir
