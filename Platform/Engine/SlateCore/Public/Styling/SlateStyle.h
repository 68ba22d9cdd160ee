// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Styling/ISlateStyle.h"

#include <type_traits>

// A style set that owns its brushes and finds their files under a content root.
class SLATECORE_API FSlateStyleSet : public ISlateStyle
{
public:
	explicit FSlateStyleSet(const FName& InStyleSetName);
	~FSlateStyleSet() override;

	FSlateStyleSet(const FSlateStyleSet&) = delete;
	FSlateStyleSet& operator=(const FSlateStyleSet&) = delete;

	const FName& GetStyleSetName() const override { return StyleSetName; }

	void SetContentRoot(const FString& InContentRootDir) { ContentRootDir = InContentRootDir; }
	const FString& GetContentRootDir() const { return ContentRootDir; }

	// The content root joined with the relative path and the extension.
	FString RootToContentDir(const TCHAR* RelativePath, const TCHAR* Extension) const;
	FString RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const;
	FString RootToContentDir(const TCHAR* RelativePath) const;
	FString RootToContentDir(const FString& RelativePath) const;

	// Takes ownership of the brush; a brush already set under that name is replaced and freed.
	void Set(const FName PropertyName, FSlateBrush* InBrush);
	void Set(const FName PropertyName, const FSlateColor& InColor) { SlateColors.Add(PropertyName, InColor); }
	void Set(const FName PropertyName, const float InFloat) { FloatValues.Add(PropertyName, InFloat); }
	void Set(const FName PropertyName, const FMargin& InMargin) { MarginValues.Add(PropertyName, InMargin); }

	const FSlateBrush* GetBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	const FSlateBrush* GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier = nullptr,
		const FSlateBrush* const DefaultBrush = nullptr) const override;
	const FSlateBrush* GetDefaultBrush() const override;
	FSlateColor GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	void GetResources(TArray<const FSlateBrush*>& OutResources) const override;
	float GetFloat(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;
	FMargin GetMargin(const FName PropertyName, const ANSICHAR* Specifier = nullptr) const override;

	// Keeps a copy of the widget style under the name; a style already set there is replaced.
	template <typename WidgetStyleType>
	requires std::is_base_of_v<FSlateWidgetStyle, WidgetStyleType>
	void Set(const FName PropertyName, const WidgetStyleType& InStyle)
	{
		WidgetStyles.Add(PropertyName, MakeShared<WidgetStyleType>(InStyle));
	}
	const FSlateWidgetStyle* FindWidgetStyle(const FName StyleName) const override;

private:
	FName StyleSetName;
	FString ContentRootDir;
	TArray<FName> BrushNames;
	TMap<FName, FSlateBrush*> BrushResources;
	TMap<FName, FSlateColor> SlateColors;
	TMap<FName, float> FloatValues;
	TMap<FName, FMargin> MarginValues;
	TMap<FName, TSharedRef<FSlateWidgetStyle>> WidgetStyles;
};
