#pragma once

// No reflected types yet: RunBuildProbe.cmake replaces this header by one with a UCLASS.
struct FProbeValue
{
	int Value = 1;
};
