// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

/** Static utilities of the editor module. Never instantiated. */
class ZEVWEFTAEDITOR_API ZEVEditorUtils
{
public:
	ZEVEditorUtils() = delete;
};
