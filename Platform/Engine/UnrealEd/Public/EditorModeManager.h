// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

class IToolkitHost;

// The editor modes of one editor. Only the toolkit host is kept: no mode is ever active headless.
class UNREALED_API FEditorModeTools
{
public:
	FEditorModeTools() = default;
	virtual ~FEditorModeTools() = default;
	FEditorModeTools(const FEditorModeTools&) = delete;
	FEditorModeTools& operator=(const FEditorModeTools&) = delete;

	void SetToolkitHost(TSharedRef<IToolkitHost> Host) { ToolkitHost = Host; }
	TSharedPtr<IToolkitHost> GetToolkitHost() const { return ToolkitHost.Pin(); }
	bool HasToolkitHost() const { return ToolkitHost.IsValid(); }

private:
	TWeakPtr<IToolkitHost> ToolkitHost;
};
