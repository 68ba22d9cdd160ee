// Copyright ZEV. All Rights Reserved.

#include "Styling/SlateStyleRegistry.h"

#include "Brushes/SlateNoResource.h"
#include "Styling/AppStyle.h"
#include "Styling/StyleDefaults.h"
#include "Textures/SlateIcon.h"

namespace
{
// Created on first use, so a style registered from another file's static initializer still finds
// the map built. The map holds raw pointers and owns none of the sets.
TMap<FName, const ISlateStyle*>& Registry()
{
	static TMap<FName, const ISlateStyle*> Styles;
	return Styles;
}

// Holds the name that FAppStyle::Get looks up. Changing it registers or unregisters nothing.
FName& AppStyleSetName()
{
	static FName Name(TEXT("CoreStyle"));
	return Name;
}
}

// Each set needs a non-None name that is unique across the registry. It must stay alive until it
// is unregistered, since only its address is kept.
void FSlateStyleRegistry::RegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	const FName Name = InSlateStyle.GetStyleSetName();
	checkf(!Name.IsNone(), TEXT("A style set needs a name to be registered"));
	checkf(!Registry().Contains(Name), TEXT("A style set named '%s' is already registered"), *Name.ToString());
	Registry().Add(Name, &InSlateStyle);
}

void FSlateStyleRegistry::UnRegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	// Checks that this very object, not just a set with the same name, is the one registered.
	const ISlateStyle* const* Found = Registry().Find(InSlateStyle.GetStyleSetName());
	checkf(Found && *Found == &InSlateStyle, TEXT("Style set '%s' is not registered"),
		*InSlateStyle.GetStyleSetName().ToString());
	Registry().Remove(InSlateStyle.GetStyleSetName());
}

void FSlateStyleRegistry::UnRegisterSlateStyle(const FName StyleSetName)
{
	checkf(Registry().Contains(StyleSetName), TEXT("Style set '%s' is not registered"), *StyleSetName.ToString());
	Registry().Remove(StyleSetName);
}

const ISlateStyle* FSlateStyleRegistry::FindSlateStyle(const FName& InSlateStyleName)
{
	const ISlateStyle* const* Found = Registry().Find(InSlateStyleName);
	return Found ? *Found : nullptr;
}

// Appends the brushes of every registered set in map order and does not clear the array first.
void FSlateStyleRegistry::GetAllResources(TArray<const FSlateBrush*>& OutResources)
{
	for (const TPair<FName, const ISlateStyle*>& Pair : Registry())
	{
		Pair.Value->GetResources(OutResources);
	}
}

const FSlateBrush* FStyleDefaults::GetNoBrush()
{
	// One shared no-resource brush, so every fallback returns the same address.
	static const FSlateNoResource NoBrush;
	return &NoBrush;
}

const FSlateBrush* FSlateIcon::GetIcon() const
{
	// An unset icon, an unregistered style set and a missing brush all end in the no-resource
	// brush, so the result is never null.
	const ISlateStyle* Style = bIsSet ? FSlateStyleRegistry::FindSlateStyle(StyleSetName) : nullptr;
	return Style ? Style->GetOptionalBrush(StyleName, nullptr, FStyleDefaults::GetNoBrush())
				 : FStyleDefaults::GetNoBrush();
}

const ISlateStyle& FAppStyle::Get()
{
	// Looks up the current app style name on each call, so a later SetAppStyleSetName takes effect
	// at once.
	const ISlateStyle* Style = FSlateStyleRegistry::FindSlateStyle(AppStyleSetName());
	checkf(Style != nullptr, TEXT("The app style set '%s' is not registered"), *AppStyleSetName().ToString());
	return *Style;
}

const FName FAppStyle::GetAppStyleSetName()
{
	return AppStyleSetName();
}

void FAppStyle::SetAppStyleSetName(const FName& InName)
{
	AppStyleSetName() = InName;
}
