// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/SWidget.h"

// A widget made of one child (which may be a whole tree): ChildSlot[ ... ] in Construct.
class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	FChildren* GetChildren() override { return &ChildSlot; }

protected:
	SCompoundWidget();

	FSimpleSlot ChildSlot;
};

// A widget without children.
class SLATECORE_API SLeafWidget : public SWidget
{
public:
	FChildren* GetChildren() override { return &NoChildren; }

private:
	FNoChildren NoChildren;
};
