// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Editor/EditorEngine.h"

// The editor's engine object while the engine runs (between the engine loop's Init and Exit),
// otherwise null; a test that plays the editor may set one of its own.
extern UNREALED_API UEditorEngine* GEditor;
