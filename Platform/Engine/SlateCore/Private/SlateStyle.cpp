// Copyright ZEV. All Rights Reserved.

#include "Styling/SlateStyle.h"

#include "SlateGlobals.h"
#include "Styling/SlateTypes.h"
#include "Styling/StyleDefaults.h"

// LogSlate is declared in SlateGlobals.h. Brush and color misses log on LogSlate, while widget
// style, float and margin misses use LogSlateStyle.
DEFINE_LOG_CATEGORY(LogSlate);
DEFINE_LOG_CATEGORY(LogSlateStyle);

const FName FTextBlockStyle::TypeName(TEXT("FTextBlockStyle"));

const FTextBlockStyle& FTextBlockStyle::GetDefault()
{
	// Built once on the first call as a function-local static and shared by every caller.
	static const FTextBlockStyle Default;
	return Default;
}

void ISlateStyle::LogMissingWidgetStyle(const FName StyleName, const FName TypeName) const
{
	// Only logs; choosing and returning the default style is left to the caller.
	UE_LOG(LogSlateStyle, Warning, TEXT("Unable to find Slate Widget Style '%s' of type %s in %s. Using the default."),
		*StyleName.ToString(), *TypeName.ToString(), *GetStyleSetName().ToString());
}

const FSlateWidgetStyle* FSlateStyleSet::FindWidgetStyle(const FName StyleName) const
{
	// Returns a pointer to the object held by the shared reference in WidgetStyles, valid while
	// the set keeps it. A missing name gives nullptr without logging.
	const TSharedRef<FSlateWidgetStyle>* Style = WidgetStyles.Find(StyleName);
	return Style ? &Style->Get() : nullptr;
}

// Appends the specifier to the name with no separator, so any dot must be in the specifier:
// "Button" with ".Hovered" gives "Button.Hovered". A null specifier returns the name unchanged.
FName ISlateStyle::Join(FName A, const ANSICHAR* B)
{
	if (B == nullptr)
	{
		return A;
	}
	return FName(*(A.ToString() + UTF8_TO_TCHAR(B)));
}

FSlateStyleSet::FSlateStyleSet(const FName& InStyleSetName)
	: StyleSetName(InStyleSetName)
{
}

// The set owns every brush given to Set and deletes them here, so brushes returned by its getters
// must not outlive it.
FSlateStyleSet::~FSlateStyleSet()
{
	for (TPair<FName, FSlateBrush*>& Pair : BrushResources)
	{
		delete Pair.Value;
	}
}

// The extension is added to the relative path before joining. For example, ContentRootDir "Slate"
// with "Icons/Play" and ".png" gives "Slate/Icons/Play.png".
FString FSlateStyleSet::RootToContentDir(const TCHAR* RelativePath, const TCHAR* Extension) const
{
	return ContentRootDir / (FString(RelativePath) + Extension);
}

FString FSlateStyleSet::RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const
{
	return ContentRootDir / (RelativePath + Extension);
}

FString FSlateStyleSet::RootToContentDir(const TCHAR* RelativePath) const
{
	return ContentRootDir / RelativePath;
}

FString FSlateStyleSet::RootToContentDir(const FString& RelativePath) const
{
	return ContentRootDir / RelativePath;
}

// Takes ownership of the brush. Replacing a name deletes the old brush at once, so a pointer
// fetched earlier for that name must not be used afterwards. The name stays in BrushNames only
// once, at its first position.
void FSlateStyleSet::Set(const FName PropertyName, FSlateBrush* InBrush)
{
	checkf(InBrush != nullptr, TEXT("Style set %s was given no brush for %s"), *StyleSetName.ToString(),
		*PropertyName.ToString());
	if (FSlateBrush** Existing = BrushResources.Find(PropertyName))
	{
		delete *Existing;
		*Existing = InBrush;
		return;
	}
	BrushNames.Add(PropertyName);
	BrushResources.Add(PropertyName, InBrush);
}

// Never returns null: a miss logs a warning and falls back to the shared no-resource brush, which
// draws nothing.
const FSlateBrush* FSlateStyleSet::GetBrush(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Name = Join(PropertyName, Specifier);
	if (FSlateBrush* const* Found = BrushResources.Find(Name))
	{
		return *Found;
	}
	UE_LOG(LogSlate, Warning, TEXT("Unable to find brush '%s' in style set '%s'."), *Name.ToString(),
		*StyleSetName.ToString());
	return GetDefaultBrush();
}

// A miss logs a warning and returns a default-constructed FSlateColor.
FSlateColor FSlateStyleSet::GetSlateColor(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Name = Join(PropertyName, Specifier);
	if (const FSlateColor* Found = SlateColors.Find(Name))
	{
		return *Found;
	}
	UE_LOG(LogSlate, Warning, TEXT("Unable to find Slate color '%s' in style set '%s'."), *Name.ToString(),
		*StyleSetName.ToString());
	return FSlateColor();
}

// Unlike GetBrush, a miss is silent and returns DefaultBrush, which may be null.
const FSlateBrush* FSlateStyleSet::GetOptionalBrush(
	const FName PropertyName, const ANSICHAR* Specifier, const FSlateBrush* const DefaultBrush) const
{
	FSlateBrush* const* Found = BrushResources.Find(Join(PropertyName, Specifier));
	return Found ? *Found : DefaultBrush;
}

const FSlateBrush* FSlateStyleSet::GetDefaultBrush() const
{
	return FStyleDefaults::GetNoBrush();
}

// Appends without clearing OutResources, in the order names were first set. Every name in
// BrushNames has a map entry because Set adds both together.
void FSlateStyleSet::GetResources(TArray<const FSlateBrush*>& OutResources) const
{
	for (const FName& Name : BrushNames)
	{
		OutResources.Add(*BrushResources.Find(Name));
	}
}

// A miss logs on LogSlateStyle and gives 0.0f, which cannot be told apart from a stored zero.
float FSlateStyleSet::GetFloat(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Name = Join(PropertyName, Specifier);
	if (const float* Value = FloatValues.Find(Name))
	{
		return *Value;
	}
	UE_LOG(LogSlateStyle, Warning, TEXT("Unable to find float property '%s' in style set '%s'."), *Name.ToString(),
		*GetStyleSetName().ToString());
	return 0.0f;
}

// A miss logs and gives a zero margin on all four sides.
FMargin FSlateStyleSet::GetMargin(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FName Name = Join(PropertyName, Specifier);
	if (const FMargin* Value = MarginValues.Find(Name))
	{
		return *Value;
	}
	UE_LOG(LogSlateStyle, Warning, TEXT("Unable to find margin property '%s' in style set '%s'."), *Name.ToString(),
		*GetStyleSetName().ToString());
	return FMargin();
}
