// Copyright ZEV. All Rights Reserved.

#include "Widgets/SWindow.h"

void SWindow::Construct(const FArguments& InArgs)
{
	(void)InArgs;
}
