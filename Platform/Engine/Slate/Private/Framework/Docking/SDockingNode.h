// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/Docking/TabManager.h"
#include "Layout/Children.h"
#include "Widgets/SWidget.h"

class SDockTab;

// A restored layout node as a widget: an area or splitter holding its child nodes, or a tab stack
// holding its tabs. Headless there is no splitting or tab well to draw, only the tree.
class SDockingNode : public SWidget
{
public:
	explicit SDockingNode(FName InType);

	FChildren* GetChildren() override { return &Children; }
	void AddChildNode(const TSharedRef<SWidget>& Child);
	void RemoveChildNode(const TSharedRef<SWidget>& Child);
	bool IsEmpty() const { return Children.Num() == 0; }

private:
	TPanelChildren<FSlotBase> Children;
};

// A stack of tabs; its children are the tabs themselves.
class SDockingTabStack : public SDockingNode
{
public:
	SDockingTabStack();

	void AddTab(const TSharedRef<SDockTab>& Tab);
	void RemoveTab(const TSharedRef<SDockTab>& Tab);
	TArray<TSharedRef<SDockTab>> GetTabs() const;
	// The tabs this stack listed in the layout but that are not open.
	TArray<FTabId> ClosedTabIds;
};
