// Copyright ZEV. All Rights Reserved.

#include "Brushes/SlateImageBrush.h"
#include "Framework/Application/SlateApplication.h"
#include "SlateGlobals.h"
#include "SlateTestSupport.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Styling/StyleDefaults.h"
#include "Textures/SlateIcon.h"

#include <gtest/gtest.h>

namespace
{
// A style set registered for the length of one test.
class FScopedStyle
{
public:
	// Registers the set on construction and unregisters it on destruction. Two live instances of
	// one name stop the process, as the death test shows.
	explicit FScopedStyle(const TCHAR* Name)
		: Style(MakeShared<FSlateStyleSet>(FName(Name)))
	{
		FSlateStyleRegistry::RegisterSlateStyle(*Style);
	}
	~FScopedStyle() { FSlateStyleRegistry::UnRegisterSlateStyle(*Style); }

	// Held by shared reference so the registered set keeps one address for as long as it is
	// registered.
	TSharedRef<FSlateStyleSet> Style;
};

// Only the renderer test needs the application, and it creates this after its style and files are
// ready.
class FScopedSlateApplication
{
public:
	FScopedSlateApplication() { FSlateApplication::Create(); }
	~FScopedSlateApplication() { FSlateApplication::Shutdown(); }
};
}

// The root has no trailing slash, and exactly one "/" is inserted before the name. A subfolder in
// the name is kept as written, and with no extension argument the name is used as given.
TEST(SlateStyleSet, ContentPathsJoinTheRootWithOneSeparator)
{
	FSlateStyleSet Style(TEXT("PathStyle"));
	Style.SetContentRoot(TEXT("/plugins/Wefta/Resources"));
	EXPECT_EQ(Style.RootToContentDir(TEXT("Icon40"), TEXT(".png")), TEXT("/plugins/Wefta/Resources/Icon40.png"));
	EXPECT_EQ(
		Style.RootToContentDir(FString(TEXT("Sub/Icon")), TEXT(".svg")), TEXT("/plugins/Wefta/Resources/Sub/Icon.svg"));
	EXPECT_EQ(Style.RootToContentDir(TEXT("Readme.txt")), TEXT("/plugins/Wefta/Resources/Readme.txt"));
}

TEST(SlateStyleSet, BrushesKeepPathSizeTintAndOrder)
{
	FSlateStyleSet Style(TEXT("BrushStyle"));
	Style.Set("Second.Icon", new FSlateImageBrush(TEXT("/r/b.png"), FVector2f(16.0f, 16.0f)));
	Style.Set("First.Icon",
		new FSlateImageBrush(FString(TEXT("/r/a.png")), FVector2f(40.0f, 20.0f), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f),
			ESlateBrushTileType::Both));
	// Re-setting "Second.Icon" replaces its brush but keeps its first position. GetResources
	// therefore lists c.png (Second, set first) before a.png.
	Style.Set("Second.Icon", new FSlateImageBrush(TEXT("/r/c.png"), FVector2f(8.0f, 8.0f)));

	TArray<const FSlateBrush*> Resources;
	Style.GetResources(Resources);
	ASSERT_EQ(Resources.Num(), 2) << "setting a name again replaces its brush in place";
	EXPECT_EQ(Resources[0]->GetResourceName(), FName(TEXT("/r/c.png")));
	EXPECT_EQ(Resources[1]->GetResourceName(), FName(TEXT("/r/a.png")));

	const FSlateBrush* First = Style.GetBrush("First.Icon");
	EXPECT_EQ(First->GetImageSize(), FVector2f(40.0f, 20.0f));
	EXPECT_EQ(First->TintColor.GetSpecifiedColor(), FLinearColor(1.0f, 0.0f, 0.0f, 1.0f));
	EXPECT_EQ(First->Tiling, ESlateBrushTileType::Both);
	EXPECT_EQ(First->ImageType, ESlateBrushImageType::FullColor);
	EXPECT_EQ(First->DrawAs, ESlateBrushDrawType::Image);
	// GetBrush("First", ".Icon") joins the two into "First.Icon", so it returns the same brush.
	EXPECT_EQ(Style.GetBrush("First", ".Icon"), First) << "a specifier is appended to the name";

	const FSlateVectorImageBrush Vector(TEXT("/r/v.svg"), FVector2f(20.0f, 20.0f));
	// The image type comes from the brush class alone: FSlateVectorImageBrush is Vector, while
	// FSlateImageBrush above is FullColor.
	EXPECT_EQ(Vector.ImageType, ESlateBrushImageType::Vector);
}

TEST(SlateStyleSet, MissingBrushWarnsAndGivesTheNoBrush)
{
	FSlateStyleSet Style(TEXT("SparseStyle"));
	// Only LogSlate lines are kept. The capture is attached before the lookup so the warning is
	// recorded.
	FScopedLogCapture Log(LogSlate.GetCategoryName());
	EXPECT_EQ(Style.GetBrush("Nothing.Here"), FStyleDefaults::GetNoBrush());
	ASSERT_EQ(Log.Lines.Num(), 1);
	EXPECT_TRUE(Log.Lines[0].Contains(TEXT("Nothing.Here")));
	EXPECT_EQ(Log.Verbosities[0], ELogVerbosity::Warning);

	const FSlateImageBrush Fallback(TEXT("/r/f.png"), FVector2f(1.0f, 1.0f));
	// With a fallback given, the lookup returns it and logs nothing, so the line count stays at
	// one.
	EXPECT_EQ(Style.GetOptionalBrush("Nothing.Here", nullptr, &Fallback), &Fallback);
	EXPECT_EQ(Log.Lines.Num(), 1) << "an optional brush is looked up silently";
}

TEST(SlateStyleRegistry, FindsRegisteredSetsByNameUntilUnregistered)
{
	// The name is unregistered before the scope, registered inside it, and unregistered again once
	// the scoped style is destroyed.
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("RegistryStyle")), nullptr);
	{
		FScopedStyle Scoped(TEXT("RegistryStyle"));
		EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("RegistryStyle")), &Scoped.Style.Get());
	}
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("RegistryStyle")), nullptr);
}

TEST(SlateStyleRegistryDeathTest, ASecondSetOfTheSameNameStops)
{
	// Both registrations run in the child process, which stops on the second one, so First is
	// never unregistered in the parent.
	EXPECT_DEATH(
		{
			FScopedStyle First(TEXT("TwiceStyle"));
			FScopedStyle Second(TEXT("TwiceStyle"));
		},
		"already registered");
}

TEST(SlateIcon, ResolvesThroughTheRegistryOrDrawsNothing)
{
	FScopedStyle Scoped(TEXT("IconStyle"));
	Scoped.Style->Set("Tool.Icon", new FSlateImageBrush(TEXT("/r/tool.png"), FVector2f(16.0f, 16.0f)));

	const FSlateIcon Icon(TEXT("IconStyle"), TEXT("Tool.Icon"));
	EXPECT_TRUE(Icon.IsSet());
	EXPECT_EQ(Icon.GetIcon(), Scoped.Style->GetBrush("Tool.Icon"));
	// An unknown name in a known style and a known name in an unknown style both resolve to the
	// no-brush rather than to null.
	EXPECT_EQ(FSlateIcon(TEXT("IconStyle"), TEXT("Other.Icon")).GetIcon(), FStyleDefaults::GetNoBrush());
	EXPECT_EQ(FSlateIcon(TEXT("UnknownStyle"), TEXT("Tool.Icon")).GetIcon(), FStyleDefaults::GetNoBrush());
	EXPECT_FALSE(FSlateIcon().IsSet());
}

TEST(AppStyle, IsTheRegisteredSetOfItsName)
{
	// FAppStyle resolves through the registry to whatever set is registered under the app style
	// name, here "CoreStyle".
	FScopedStyle Scoped(TEXT("CoreStyle"));
	EXPECT_EQ(FAppStyle::GetAppStyleSetName(), FName(TEXT("CoreStyle")));
	EXPECT_EQ(&FAppStyle::Get(), &Scoped.Style.Get());
}

TEST(SlateRenderer, ReloadReadsEveryBrushFileAndWarnsAboutMissingOnes)
{
	FScopedTempFolder Folder;
	FScopedStyle Scoped(TEXT("RenderStyle"));
	Scoped.Style->SetContentRoot(Folder.GetPath());
	Folder.WritePng(TEXT("Big.png"), 40, 24);
	// The brush declares 16×16 while the file is 40×24. The check below shows the loaded texture
	// takes its size from the file.
	Scoped.Style->Set("Big",
		new FSlateImageBrush(Scoped.Style->RootToContentDir(TEXT("Big"), TEXT(".png")), FVector2f(16.0f, 16.0f)));
	const FString MissingPath = Scoped.Style->RootToContentDir(TEXT("Missing"), TEXT(".png"));
	Scoped.Style->Set("Missing", new FSlateImageBrush(MissingPath, FVector2f(16.0f, 16.0f)));

	FScopedSlateApplication Application;
	// Attached after the application is created, so only lines from the reload are counted, and
	// exactly one warning must name the missing file.
	FScopedLogCapture Log(LogSlate.GetCategoryName());
	FSlateRenderer& Renderer = *FSlateApplication::Get().GetRenderer();
	Renderer.ReloadTextureResources();

	FIntPoint Size;
	ASSERT_TRUE(Renderer.GetLoadedTextureSize(FName(*(Folder.GetPath() / TEXT("Big.png"))), Size));
	EXPECT_EQ(Size, FIntPoint(40, 24)) << "the texture has the file's pixels, not the brush's size";
	EXPECT_FALSE(Renderer.GetLoadedTextureSize(FName(*MissingPath), Size));
	ASSERT_EQ(Log.Lines.Num(), 1);
	EXPECT_TRUE(Log.Lines[0].Contains(MissingPath));
	EXPECT_EQ(Scoped.Style->GetBrush("Missing")->GetResourceName(), FName(*MissingPath)) << "the brush keeps its path";
}
