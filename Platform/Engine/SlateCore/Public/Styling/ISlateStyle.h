// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateColor.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Styling/SlateWidgetStyle.h"

SLATECORE_API DECLARE_LOG_CATEGORY_EXTERN(LogSlateStyle, Log, All);

// A named set of brushes that widgets look up by property name.
class SLATECORE_API ISlateStyle
{
public:
	virtual ~ISlateStyle() = default;

	virtual const FName& GetStyleSetName() const = 0;

	// The brush of that name; a missing one logs a warning and gives the default brush.
	virtual const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	// The brush of that name, or the given default (nothing logged).
	virtual const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr,
		const FSlateBrush* const DefaultBrush = nullptr) const = 0;
	virtual const FSlateBrush* GetDefaultBrush() const = 0;
	// A named colour; a missing one is a warning and the default colour.
	virtual FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;

	// Every brush of the set, in the order it was set.
	virtual void GetResources(TArray<const FSlateBrush*>& OutResources) const = 0;

	// The widget style of that name and kind; a missing one, or one of another kind, logs a
	// warning and gives the kind's default.
	template <typename WidgetStyleType>
	const WidgetStyleType& GetWidgetStyle(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const
	{
		const FName StyleName = Join(PropertyName, Specifier);
		const FSlateWidgetStyle* Style = FindWidgetStyle(StyleName);
		if (Style && Style->GetTypeName() == WidgetStyleType::TypeName)
		{
			return *static_cast<const WidgetStyleType*>(Style);
		}
		LogMissingWidgetStyle(StyleName, WidgetStyleType::TypeName);
		return WidgetStyleType::GetDefault();
	}
	// The widget style of that name, of any kind; null when there is none.
	virtual const FSlateWidgetStyle* FindWidgetStyle(const FName StyleName) const
	{
		(void)StyleName;
		return nullptr;
	}

	// Numbers and margins set under a name (dialog spacing and the like); a missing one logs a
	// warning and gives 0 or an empty margin.
	virtual float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;
	virtual FMargin GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const = 0;

	// The property name followed by the specifier, as styles name their variants.
	static FName Join(FName A, const ANSICHAR* B);

private:
	void LogMissingWidgetStyle(const FName StyleName, const FName TypeName) const;
};
