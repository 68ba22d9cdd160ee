// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EditorSubsystem.generated.h"

// A subsystem that lives as long as the editor: one object of each class, owned by GEditor.
UCLASS(Abstract)
class UNREALED_API UEditorSubsystem : public UObject
{
	GENERATED_BODY()
};
