// Copyright ZEV. All Rights Reserved.

#include "AdvancedPreviewScene.h"
#include "EditorViewportClient.h"
#include "EditorViewportTabContent.h"
#include "SAssetEditorViewport.h"
#include "Widgets/Docking/SDockTab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The smallest asset-editor viewport: a client on a preview scene of its own.
class STestViewport : public SAssetEditorViewport
{
public:
	// The widget declares no Slate arguments of its own. Construct ignores them and builds the
	// base editor viewport with default arguments.
	SLATE_BEGIN_ARGS(STestViewport) {}
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs)
	{
		(void)InArgs;
		SEditorViewport::Construct(SEditorViewport::FArguments());
	}

protected:
	// The client is given the address of this widget's own Scene member, so it points at a scene
	// that belongs to the widget.
	TSharedRef<FEditorViewportClient> MakeEditorViewportClient() override
	{
		return MakeShared<FEditorViewportClient>(nullptr, &Scene);
	}

private:
	FAdvancedPreviewScene Scene{FPreviewScene::ConstructionValues()};
};
}

TEST(EditorViewportTabContentTest, InitializeMakesOneViewportIntoTheTabAndReportsTheLayout)
{
	const TSharedRef<SDockTab> Tab = SNew(SDockTab);
	const TSharedRef<FEditorViewportTabContent> Content = MakeShared<FEditorViewportTabContent>();
	std::vector<std::string> Events;
	// The handler reads the first viewport when the event fires. Seeing "changed with a viewport"
	// shows that the viewport was stored before the layout-changed event went out.
	Content->OnViewportTabContentLayoutChanged().AddLambda([&] {
		Events.push_back(Content->GetFirstViewport().IsValid() ? "changed with a viewport" : "changed without");
	});
	std::vector<std::string> Made;
	Content->Initialize(
		[&Made](FAssetEditorViewportConstructionArgs Args) {
		Made.push_back(std::string(TCHAR_TO_UTF8(*Args.ConfigKey.ToString())) +
			(Args.ViewportType == LVT_Perspective ? " perspective" : " other"));
		return StaticCastSharedRef<SEditorViewport>(SNew(STestViewport));
		},
		Tab, TEXT("TestLayout"));

	EXPECT_EQ(Made, std::vector<std::string>{"TestLayout.Viewport0 perspective"});
	EXPECT_EQ(Events, std::vector<std::string>{"changed with a viewport"});
	ASSERT_TRUE(Content->GetFirstViewport().IsValid());
	// The tab's content is the viewport widget itself, with no wrapper in between.
	EXPECT_EQ(Tab->GetContent(), StaticCastSharedRef<SWidget>(Content->GetFirstViewport().ToSharedRef()));
	int32 Visited = 0;
	Content->ForEachViewport([&Visited](TSharedRef<SEditorViewport>) {
		++Visited;
	});
	EXPECT_EQ(Visited, 1);
	EXPECT_EQ(Content->GetLayoutString(), TEXT("TestLayout"));
}

TEST(EditorViewportTabContentTest, BeforeInitializeThereIsNoViewport)
{
	// A default-constructed content, before Initialize runs, has no viewport and is not visible.
	const FEditorViewportTabContent Content;
	EXPECT_FALSE(Content.GetFirstViewport().IsValid());
	EXPECT_FALSE(Content.IsVisible());
}
