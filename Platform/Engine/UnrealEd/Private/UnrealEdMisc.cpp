// Copyright ZEV. All Rights Reserved.

#include "UnrealEdMisc.h"

FUnrealEdMisc& FUnrealEdMisc::Get()
{
	static FUnrealEdMisc Instance;
	return Instance;
}
