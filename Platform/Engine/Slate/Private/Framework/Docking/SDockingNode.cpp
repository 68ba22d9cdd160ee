// Copyright ZEV. All Rights Reserved.

#include "Framework/Docking/SDockingNode.h"

#include "Widgets/Docking/SDockTab.h"

// Children is bound to this widget as its owner. The type name set here is what other code
// compares to tell stacks, areas and splitters apart.
SDockingNode::SDockingNode(FName InType)
	: Children(*this)
{
	SetWidgetType(InType);
}

void SDockingNode::AddChildNode(const TSharedRef<SWidget>& Child)
{
	Children.AddSlot().AttachWidget(Child);
}

void SDockingNode::RemoveChildNode(const TSharedRef<SWidget>& Child)
{
	// Removes only the first slot holding this exact widget; a widget that is not a child is
	// ignored.
	for (int32 Index = 0; Index < Children.Num(); ++Index)
	{
		if (Children.GetChildAt(Index) == Child)
		{
			Children.RemoveAt(Index);
			return;
		}
	}
}

SDockingTabStack::SDockingTabStack()
	: SDockingNode(TEXT("SDockingTabStack"))
{
}

void SDockingTabStack::AddTab(const TSharedRef<SDockTab>& Tab)
{
	AddChildNode(Tab);
}

void SDockingTabStack::RemoveTab(const TSharedRef<SDockTab>& Tab)
{
	RemoveChildNode(Tab);
}

TArray<TSharedRef<SDockTab>> SDockingTabStack::GetTabs() const
{
	TArray<TSharedRef<SDockTab>> Tabs;
	// GetChildren is non-const, which is why the const_cast is needed. Every child is cast to
	// SDockTab, so only tabs may be added to a tab stack.
	SDockingTabStack& Self = const_cast<SDockingTabStack&>(*this);
	FChildren* Children = Self.GetChildren();
	for (int32 Index = 0; Index < Children->Num(); ++Index)
	{
		Tabs.Add(StaticCastSharedRef<SDockTab>(Children->GetChildAt(Index)));
	}
	return Tabs;
}
