// Copyright ZEV. All Rights Reserved.

#pragma once

// Small archives written the way the tests need them.

#include "CoreMinimal.h"

#include <string>

namespace SubstanceTests
{
/** The archive's text as bytes, with the terminating zero a reader of a file appends. */
inline TArray<uint8> ToArchiveBytes(const std::string& Text)
{
	TArray<uint8> Bytes;
	Bytes.Append(reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
	Bytes.Add(0);
	return Bytes;
}

/** One graph "Fabric" with a float, an int input and the outputs baseColor and normal. */
inline const std::string FabricArchive = "sbsar-zev 1\n"
										 "graph Fabric\n"
										 "input Roughness float 0.5\n"
										 "input Pattern int 3\n"
										 "output baseColor\n"
										 "output normal\n"
										 "end\n";
} // namespace SubstanceTests
