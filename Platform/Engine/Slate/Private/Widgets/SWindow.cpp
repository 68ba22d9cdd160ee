// Copyright ZEV. All Rights Reserved.

#include "Widgets/SWindow.h"

void SWindow::Construct(const FArguments& InArgs)
{
	Title = InArgs._Title;
	bHasMaximizeButton = InArgs._SupportsMaximize;
	bHasMinimizeButton = InArgs._SupportsMinimize;
	ClientSize = InArgs._ClientSize;
	SizingRule = InArgs._SizingRule;
	ChildSlot[InArgs._Content.Widget];
}

// Only the first call marks the window and runs OnWindowClosed with it. Later calls return at
// once, so the close handler runs at most once per window.
void SWindow::RequestDestroyWindow()
{
	if (bDestroyRequested)
	{
		return;
	}
	bDestroyRequested = true;
	OnWindowClosed.ExecuteIfBound(StaticCastSharedRef<SWindow>(AsShared()));
}

bool SWindow::IsActive() const
{
	// Asserts, because a headless window has no activation. The false return is reached only where
	// checks are compiled out.
	checkf(false, TEXT("Window activation is not supported headless"));
	return false;
}

void SWindow::BringToFront(bool bForce)
{
	(void)bForce;
	// bForce is ignored; any call asserts.
	checkf(false, TEXT("Window z-order is not supported headless"));
}
