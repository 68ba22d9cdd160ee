// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Widgets/SCompoundWidget.h"

// A child with a pop-up menu. While the menu is open its content is a second child (made by
// OnGetMenuContent each time it opens, or the fixed MenuContent).
class SLATE_API SMenuAnchor : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SMenuAnchor) {}
	SLATE_EVENT(FOnGetContent, OnGetMenuContent)
	SLATE_EVENT(FOnIsOpenChanged, OnMenuOpenChanged)
	SLATE_NAMED_SLOT(FArguments, MenuContent)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	SMenuAnchor();

	void Construct(const FArguments& InArgs);
	bool IsOpen() const { return bIsOpen; }
	void SetIsOpen(bool InIsOpen, const bool bFocusMenu = true);
	void SetMenuContent(const TSharedRef<SWidget>& InMenuContent) { MenuContent = InMenuContent; }
	// The open menu's content, or the null widget.
	TSharedRef<SWidget> GetMenuWidget() const;

	FChildren* GetChildren() override { return &AnchorChildren; }

protected:
	void ConstructAnchor(const TSharedRef<SWidget>& InContent, const FOnGetContent& InOnGetMenuContent,
		const TSharedRef<SWidget>& InMenuContent, const FOnIsOpenChanged& InOnMenuOpenChanged);

private:
	// The content, then the open menu.
	class FAnchorChildren : public FChildren
	{
	public:
		explicit FAnchorChildren(SMenuAnchor& InAnchor)
			: Anchor(InAnchor)
		{
		}
		int32 Num() const override;
		TSharedRef<SWidget> GetChildAt(int32 Index) const override;

	private:
		SMenuAnchor& Anchor;
	};

	FOnGetContent OnGetMenuContent;
	FOnIsOpenChanged OnMenuOpenChanged;
	TSharedRef<SWidget> MenuContent;
	FSimpleSlot OpenMenuSlot;
	FAnchorChildren AnchorChildren;
	bool bIsOpen = false;
};
