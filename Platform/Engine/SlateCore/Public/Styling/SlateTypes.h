// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

enum class ECheckBoxState : uint8
{
	Unchecked,
	Checked,
	Undetermined,
};
