/*
 * Covers the editor's selection sets, its preview feature level and the engine analytics recorder.
 * FEditorSelectionTest gives each test a fresh transient UEditorEngine and counts broadcasts of
 * the static USelection::SelectionChangedEvent. TearDown removes that handler because the static
 * event would otherwise keep calling into a fixture that has been destroyed. The remaining tests
 * create their own editor, or start and stop analytics themselves.
 */
#include "AnalyticsRecorder.h"
#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "Editor/EditorEngine.h"
#include "EngineAnalytics.h"
#include "Selection.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
class FEditorSelectionTest : public testing::Test
{
protected:
	void SetUp() override
	{
		Editor = NewObject<UEditorEngine>(GetTransientPackage(), FName(), RF_Transient);
		Handle = USelection::SelectionChangedEvent.AddLambda([this](UObject*) {
			++ChangeNotes;
		});
	}
	void TearDown() override { USelection::SelectionChangedEvent.Remove(Handle); }

	USceneComponent* NewComponent() { return NewObject<USceneComponent>(GetTransientPackage(), FName(), RF_Transient); }

	UEditorEngine* Editor = nullptr;
	FDelegateHandle Handle;
	int32 ChangeNotes = 0;
};
}

TEST_F(FEditorSelectionTest, SelectNoneEmptiesEverySelectionAndNotesTheChangeWhenAsked)
{
	USceneComponent* Component = NewComponent();
	// With false as the last argument neither call raises a change note, so ChangeNotes stays at
	// 0.
	Editor->SelectComponent(Component, true, false);
	Editor->SelectObject(Component, true, false);
	EXPECT_EQ(ChangeNotes, 0);
	EXPECT_TRUE(Editor->GetSelectedComponents()->IsSelected(Component));

	// With false as its first argument, SelectNone empties both the component and the object
	// selections without a note. Later, with true, it notes the change once, and together with the
	// note from SelectObject the count reaches 2.
	Editor->SelectNone(false, true);
	EXPECT_EQ(ChangeNotes, 0);
	EXPECT_EQ(Editor->GetSelectedComponents()->Num(), 0);
	EXPECT_EQ(Editor->GetSelectedObjects()->Num(), 0);

	Editor->SelectObject(Component, true, true);
	Editor->SelectNone(true, true);
	EXPECT_EQ(ChangeNotes, 2);
	EXPECT_EQ(Editor->GetSelectedObjects()->Num(), 0);
}

TEST_F(FEditorSelectionTest, SelectionKeepsSelectionOrderAndDropsDestroyedObjects)
{
	USceneComponent* First = NewComponent();
	USceneComponent* Second = NewComponent();
	USelection* Selection = Editor->GetSelectedObjects();
	// Selecting an object that is already selected neither adds it again nor moves it. Second,
	// First, Second leaves the order Second, First.
	Selection->Select(Second);
	Selection->Select(First);
	Selection->Select(Second);

	TArray<USceneComponent*> Selected;
	EXPECT_EQ(Selection->GetSelectedObjects(Selected), 2);
	EXPECT_EQ(Selected, TArray<USceneComponent*>({Second, First}));

	// Marking Second as garbage removes it from Num and from GetSelectedObjects without an
	// explicit deselect. GetSelectedObjects refills Selected, replacing its earlier contents.
	Second->MarkAsGarbage();
	EXPECT_EQ(Selection->Num(), 1);
	EXPECT_EQ(Selection->GetSelectedObjects(Selected), 1);
	EXPECT_EQ(Selected, TArray<USceneComponent*>({First}));
}

TEST(EditorPreviewPlatformTest, EffectiveLevelIsThePreviewOnlyWhileItIsActive)
{
	UEditorEngine* Editor = NewObject<UEditorEngine>(GetTransientPackage(), FName(), RF_Transient);
	TArray<ERHIFeatureLevel::Type> Told;
	Editor->OnPreviewFeatureLevelChanged().AddLambda([&Told](ERHIFeatureLevel::Type Level) {
		Told.Add(Level);
	});
	EXPECT_EQ(Editor->PreviewPlatform.GetEffectivePreviewFeatureLevel(), ERHIFeatureLevel::SM5);

	FPreviewPlatformInfo Mobile;
	Mobile.PreviewFeatureLevel = ERHIFeatureLevel::ES3_1;
	// The preview level counts only while bPreviewFeatureLevelActive is set, so this first call
	// leaves the effective level at SM5. Told records SM5 from this call and ES3_1 from the next.
	Editor->SetPreviewPlatform(Mobile, false);
	EXPECT_EQ(Editor->PreviewPlatform.GetEffectivePreviewFeatureLevel(), ERHIFeatureLevel::SM5);
	Mobile.bPreviewFeatureLevelActive = true;
	Editor->SetPreviewPlatform(Mobile, false);
	EXPECT_EQ(Editor->PreviewPlatform.GetEffectivePreviewFeatureLevel(), ERHIFeatureLevel::ES3_1);
	EXPECT_EQ(Told, TArray<ERHIFeatureLevel::Type>({ERHIFeatureLevel::SM5, ERHIFeatureLevel::ES3_1}));
	EXPECT_EQ(Editor->GetEditorWorldContext().World(), Editor->GetEditorWorldContext().World());
	EXPECT_NE(Editor->GetEditorWorldContext().World(), nullptr);
}

TEST(EngineAnalyticsTest, EventsAreRecordedOnlyWhileAnalyticsRun)
{
	// The test expects analytics to be off at the start. Shutdown at the end puts that state back
	// for any later test.
	EXPECT_FALSE(FEngineAnalytics::IsAvailable());
	FEngineAnalytics::Initialize();
	ASSERT_TRUE(FEngineAnalytics::IsAvailable());
	FEngineAnalytics::GetProvider().RecordEvent(
		TEXT("Editor.Usage.Test"), FAnalyticsEventAttribute(TEXT("bFlag"), TEXT("True")));

	// The recording provider keeps each event with the provider name, the event name and the
	// attributes exactly as they were sent.
	const TArray<FRecordedAnalyticsEvent>& Events = FEngineAnalytics::GetRecordingProvider().GetRecordedEvents();
	ASSERT_EQ(Events.Num(), 1);
	EXPECT_EQ(Events[0].ProviderName, TEXT("EngineAnalytics"));
	EXPECT_EQ(Events[0].EventName, TEXT("Editor.Usage.Test"));
	EXPECT_EQ(Events[0].Attributes,
		TArray<FAnalyticsEventAttribute>({FAnalyticsEventAttribute(TEXT("bFlag"), TEXT("True"))}));
	FEngineAnalytics::Shutdown();
	EXPECT_FALSE(FEngineAnalytics::IsAvailable());
}
