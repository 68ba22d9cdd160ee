// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Widgets/SCompoundWidget.h"

// How a window's size is decided.
enum class ESizingRule : uint8
{
	FixedSize,
	Autosized,
	UserSized,
};

// A top-level window. Headless it has no frame or position: it exists while something holds it,
// holds one content widget, and notifications can be shown on it. Title, frame buttons, client size and sizing rule are
// kept for whoever inspects the window. Tabs are never in one, and activation and z-order do not
// exist: asking for them stops.
class SLATE_API SWindow : public SCompoundWidget
{
public:
	DECLARE_DELEGATE_OneParam(FOnWindowClosed, const TSharedRef<SWindow>&);

	SLATE_BEGIN_ARGS(SWindow)
		: _SupportsMaximize(true)
		, _SupportsMinimize(true)
		, _ClientSize(FVector2D::ZeroVector)
		, _SizingRule(ESizingRule::UserSized)
	{
	}
	SLATE_ATTRIBUTE(FText, Title)
	SLATE_ARGUMENT(bool, SupportsMaximize)
	SLATE_ARGUMENT(bool, SupportsMinimize)
	SLATE_ARGUMENT(FVector2D, ClientSize)
	SLATE_ARGUMENT(ESizingRule, SizingRule)
	SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);
	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot[InContent]; }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }

	FText GetTitle() const { return Title.Get(); }
	bool HasMaximizeBox() const { return bHasMaximizeButton; }
	bool HasMinimizeBox() const { return bHasMinimizeButton; }
	FVector2D GetClientSizeInScreen() const { return ClientSize; }
	ESizingRule GetSizingRule() const { return SizingRule; }
	void SetSizingRule(ESizingRule InSizingRule) { SizingRule = InSizingRule; }

	// Closes the window: told once to the closed handler; later requests change nothing.
	void RequestDestroyWindow();
	bool IsDestroyRequested() const { return bDestroyRequested; }
	void SetOnWindowClosed(const FOnWindowClosed& InOnWindowClosed) { OnWindowClosed = InOnWindowClosed; }

	FString GetReadableText() const override { return GetTitle().ToString(); }

	bool IsActive() const;
	void BringToFront(bool bForce = false);

private:
	TAttribute<FText> Title;
	bool bHasMaximizeButton = true;
	bool bHasMinimizeButton = true;
	FVector2D ClientSize = FVector2D::ZeroVector;
	ESizingRule SizingRule = ESizingRule::UserSized;
	bool bDestroyRequested = false;
	FOnWindowClosed OnWindowClosed;
};
