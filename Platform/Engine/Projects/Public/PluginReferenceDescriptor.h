#pragma once

#include "CoreMinimal.h"

// One entry of a descriptor's "Plugins" list: another plug-in this one uses.
struct PROJECTS_API FPluginReferenceDescriptor
{
	FString Name;
	bool bEnabled = false;
	bool bOptional = false;

	FPluginReferenceDescriptor(const FString& InName = FString(), bool bInEnabled = false)
		: Name(InName)
		, bEnabled(bInEnabled)
	{
	}
};
