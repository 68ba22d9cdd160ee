// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Layout/Children.h"
#include "Layout/Geometry.h"
#include "Layout/Visibility.h"
#include "Misc/Attribute.h"
#include "Styling/SlateTypes.h"
#include "Types/ISlateMetaData.h"

struct FSlateBaseNamedArgs;

// A widget: an object with its arguments, its children and its parent. Nothing is drawn; the
// application routes keyboard input to the focused widget and bubbles it up to its parents.
class SLATECORE_API SWidget : public TSharedFromThis<SWidget>
{
public:
	SWidget();
	virtual ~SWidget();

	SWidget(const SWidget&) = delete;
	SWidget& operator=(const SWidget&) = delete;

	// The type named in SNew ("SButton"), or the C++ name given by the widget itself.
	FName GetType() const { return TypeOfWidget; }
	FString GetTypeAsString() const { return TypeOfWidget.ToString(); }
	FName GetTag() const { return Tag; }
	void SetTag(FName InTag) { Tag = InTag; }

	// Enabled when its own state says so and every parent is enabled.
	bool IsEnabled() const;
	void SetEnabled(const TAttribute<bool>& InEnabledState) { EnabledState = InEnabledState; }
	EVisibility GetVisibility() const { return Visibility.Get(EVisibility::Visible); }
	void SetVisibility(const TAttribute<EVisibility>& InVisibility) { Visibility = InVisibility; }
	// Shown when it and every parent are visible.
	bool IsShown() const;
	FText GetToolTipText() const { return ToolTipText.Get(FText::GetEmpty()); }
	void SetToolTipText(const TAttribute<FText>& InToolTipText) { ToolTipText = InToolTipText; }

	virtual FChildren* GetChildren() = 0;
	TSharedPtr<SWidget> GetParentWidget() const { return ParentWidgetPtr.Pin(); }
	void AssignParentWidget(const TSharedPtr<SWidget>& InParent);

	virtual bool SupportsKeyboardFocus() const { return false; }

	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent);
	virtual FReply OnKeyChar(const FGeometry& MyGeometry, const FCharacterEvent& InCharacterEvent);
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent);
	// Runs when the application ticks, for widgets that asked for it (RequestWidgetTick).
	virtual void Tick(const FGeometry& AllottedGeometry, const double InCurrentTime, const float InDeltaTime)
	{
		(void)AllottedGeometry;
		(void)InCurrentTime;
		(void)InDeltaTime;
	}
	virtual void OnFocusReceived() {}
	virtual void OnFocusLost() {}

	// Headless inspection: the text a person would read on the widget itself (not its
	// children's), and whether it shows a check state.
	virtual FString GetReadableText() const { return FString(); }
	virtual bool GetReadableCheckState(ECheckBoxState& OutState) const
	{
		(void)OutState;
		return false;
	}
	// Further states a person sees on the widget ("selected", "expanded"), for the dump.
	virtual TArray<FString> GetReadableStates() const { return TArray<FString>(); }

	// The first piece of metadata of that type given at construction (AddMetaData), or null.
	template <typename MetaDataType>
	TSharedPtr<MetaDataType> GetMetaData() const
	{
		for (const TSharedRef<ISlateMetaData>& Entry : MetaData)
		{
			if (Entry->IsOfTypeName(MetaDataType::GetTypeId()))
			{
				return StaticCastSharedRef<MetaDataType>(Entry);
			}
		}
		return nullptr;
	}

	// Called by SNew before Construct: the type name and the arguments every widget takes.
	void SWidgetConstruct(const ANSICHAR* InType, const FSlateBaseNamedArgs& Args);

protected:
	void SetWidgetType(FName InType) { TypeOfWidget = InType; }

private:
	FName TypeOfWidget;
	FName Tag;
	TAttribute<bool> EnabledState;
	TAttribute<EVisibility> Visibility;
	TAttribute<FText> ToolTipText;
	TWeakPtr<SWidget> ParentWidgetPtr;
	TArray<TSharedRef<ISlateMetaData>> MetaData;
};

// The widget that stands for "nothing": what empty slots hold.
class SLATECORE_API SNullWidget
{
public:
	static TSharedRef<SWidget> NullWidget;
};
