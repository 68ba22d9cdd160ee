// Copyright ZEV. All Rights Reserved.

#include "Widgets/SWindow.h"

void SWindow::Construct(const FArguments& InArgs)
{
	ChildSlot[InArgs._Content.Widget];
}

bool SWindow::IsActive() const
{
	checkf(false, TEXT("Window activation is not supported headless"));
	return false;
}

void SWindow::BringToFront(bool bForce)
{
	(void)bForce;
	checkf(false, TEXT("Window z-order is not supported headless"));
}
