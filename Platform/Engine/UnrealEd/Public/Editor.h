// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/EditorEngine.h"

// The editor's engine object while the engine runs (between the engine loop's Init and Exit),
// otherwise null.
extern UNREALED_API UEditorEngine* GEditor;
