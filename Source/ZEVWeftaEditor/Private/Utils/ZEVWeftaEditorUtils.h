// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

/**
 * Static utilities of the editor module: turning what the link delivers into engine assets and
 * engine assets back into the link's messages. Never instantiated.
 */
class ZEVWEFTAEDITOR_API ZEVEditorUtils
{
public:
	ZEVEditorUtils() = delete;
};
