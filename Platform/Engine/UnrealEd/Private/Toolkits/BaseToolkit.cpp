// Copyright ZEV. All Rights Reserved.

#include "Toolkits/BaseToolkit.h"

#include "EditorModeManager.h"
#include "UObject/Package.h"

// Each toolkit gets its own command list, which ProcessCommandBindings consults.
FBaseToolkit::FBaseToolkit()
	: ToolkitCommands(MakeShared<FUICommandList>())
{
}

FBaseToolkit::~FBaseToolkit() = default;

void FBaseToolkit::RegisterTabSpawners(const TSharedRef<FTabManager>& TabManager)
{
	(void)TabManager;
}

void FBaseToolkit::UnregisterTabSpawners(const TSharedRef<FTabManager>& TabManager)
{
	(void)TabManager;
}

FText FBaseToolkit::GetToolkitName() const
{
	return GetBaseToolkitName();
}

// "*" when any edited object's outermost package is dirty; empty otherwise, including when there
// is no list of edited objects.
FText FBaseToolkit::GetTabSuffix() const
{
	if (const TArray<UObject*>* Objects = GetObjectsCurrentlyBeingEdited())
	{
		for (const UObject* Object : *Objects)
		{
			if (Object && Object->GetOutermost()->IsDirty())
			{
				return FText::FromString(TEXT("*"));
			}
		}
	}
	return FText::GetEmpty();
}

FText FBaseToolkit::GetToolkitToolTipText() const
{
	return GetToolkitName();
}

// The host is held weakly; a destroyed or unset host fails the check, so BringToolkitToFront tests
// IsHosted first.
const TSharedRef<IToolkitHost> FBaseToolkit::GetToolkitHost() const
{
	TSharedPtr<IToolkitHost> Host = ToolkitHost.Pin();
	checkf(Host.IsValid(), TEXT("The toolkit has no host"));
	return Host.ToSharedRef();
}

bool FBaseToolkit::ProcessCommandBindings(const FKeyEvent& InKeyEvent) const
{
	return ToolkitCommands->ProcessCommandBindings(InKeyEvent);
}

void FBaseToolkit::BringToolkitToFront()
{
	if (IsHosted())
	{
		GetToolkitHost()->BringToFront();
	}
}

// The category must have been set; an empty pointer fails ToSharedRef.
TSharedRef<FWorkspaceItem> FBaseToolkit::GetWorkspaceMenuCategory() const
{
	return WorkspaceMenuCategory.ToSharedRef();
}

// Goes through the host, so it too needs a live host.
FEditorModeTools& FBaseToolkit::GetEditorModeManager() const
{
	return GetToolkitHost()->GetEditorModeManager();
}
