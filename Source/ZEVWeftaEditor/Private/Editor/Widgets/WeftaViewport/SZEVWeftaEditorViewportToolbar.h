// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "SCommonEditorViewportToolbarBase.h"

// The preview viewport's toolbar; its Show menu holds Grid, then Normals, Tangents and Binormals.
class SZEVWeftaEditorViewportToolbar : public SCommonEditorViewportToolbarBase
{
public:
	SLATE_BEGIN_ARGS(SZEVWeftaEditorViewportToolbar) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs, TSharedPtr<ICommonEditorViewportToolbarInfoProvider> InInfoProvider);

protected:
	TSharedRef<SWidget> GenerateShowMenu() const override;
};
