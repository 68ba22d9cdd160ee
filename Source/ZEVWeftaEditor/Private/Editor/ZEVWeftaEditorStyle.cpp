// Copyright ZEV. All Rights Reserved.

#include "Editor/ZEVWeftaEditorStyle.h"

#include "Brushes/SlateImageBrush.h"
#include "Framework/Application/SlateApplication.h"
#include "Interfaces/IPluginManager.h"
#include "Styling/SlateStyleRegistry.h"

// Null until Initialize, and again after Shutdown.
TSharedPtr<FSlateStyleSet> FZEVWeftaEditorStyle::StyleInstance = nullptr;

void FZEVWeftaEditorStyle::Initialize()
{
	// A second call leaves the registered set as it is.
	if (!StyleInstance.IsValid())
	{
		StyleInstance = Create();
		FSlateStyleRegistry::RegisterSlateStyle(*StyleInstance);
	}
}

void FZEVWeftaEditorStyle::Shutdown()
{
	// Shutdown without an earlier Initialize fails this check.
	check(StyleInstance.IsValid());
	FSlateStyleRegistry::UnRegisterSlateStyle(*StyleInstance);
	// Warns if anything besides this pointer still holds the set when it is released.
	ensure(StyleInstance.IsUnique());
	StyleInstance.Reset();
}

FName FZEVWeftaEditorStyle::GetStyleSetName()
{
	// Built once on first call; the same name is used for registration and for icon lookups.
	static FName StyleSetName(TEXT("ZEVWeftaEditorButtonStyle"));
	return StyleSetName;
}

void FZEVWeftaEditorStyle::ReloadTextures()
{
	if (FSlateApplication::IsInitialized())
	{
		// Outside a Slate application nothing is reloaded.
		FSlateApplication::Get().GetRenderer()->ReloadTextureResources();
	}
}

const ISlateStyle& FZEVWeftaEditorStyle::Get()
{
	// Calling Get before Initialize fails this check.
	check(StyleInstance.IsValid());
	return *StyleInstance;
}

// Points the content root at the plug-in's Resources folder and registers one brush per icon key.
TSharedRef<FSlateStyleSet> FZEVWeftaEditorStyle::Create()
{
	const FVector2f Icon16x16(16.0f, 16.0f);
	const FVector2f Icon40x40(40.0f, 40.0f);

	TSharedRef<FSlateStyleSet> Style = MakeShareable(new FSlateStyleSet(GetStyleSetName()));
	// Requires a plug-in named ZEVWefta to be found; its base directory plus Resources becomes the
	// root.
	Style->SetContentRoot(IPluginManager::Get().FindPlugin(TEXT("ZEVWefta"))->GetBaseDir() / TEXT("Resources"));

	// The tree icons are drawn from 40-pixel files at 16 units, the window icon at its own size.
	auto ImageBrush = [&Style](const TCHAR* FileName, const FVector2f& Size) {
		// Example: "Icon40" resolves to Resources/Icon40.png under the content root.
		return new FSlateImageBrush(Style->RootToContentDir(FileName, TEXT(".png")), Size);
	};
	Style->Set("ZEVWeftaEditorButton.OpenPluginWindow", ImageBrush(TEXT("Icon40"), Icon40x40));
	Style->Set("ZEVWeftaTreeItem.Icon_Garment", ImageBrush(TEXT("WeftaTree_Garment_Icon_None_40"), Icon16x16));
	Style->Set("ZEVWeftaTreeItem.Icon_Avatar", ImageBrush(TEXT("WeftaTree_Avatar_Icon_None_40"), Icon16x16));
	Style->Set("ZEVWeftaTreeItem.Icon_Prop", ImageBrush(TEXT("WeftaTree_SceneAndProps_Icon_None_40"), Icon16x16));
	Style->Set("ZEVWeftaTreeItem.Icon_BlankBlack", ImageBrush(TEXT("Blank_Icon40"), Icon16x16));
	return Style;
}
