// Copyright ZEV. All Rights Reserved.

#include "Dialogs/Dialogs.h"
#include "Editor.h"
#include "Editor/ZEVWeftaEditor.h"
#include "Editor/ZEVWeftaEditorCommands.h"
#include "Editor/ZEVWeftaProgressNotification.h"
#include "EditorTestEngine.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Commands/GenericCommands.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/ModalResponder.h"
#include "TickableEditorObject.h"
#include "Widgets/Docking/SDockTab.h"
#include "WeftaSampleScene.h"
#include "WeftaWindowTestFixture.h"
#include "ZEVWeftaClientComponent.h"

#include <ostream>
#include <string>
#include <vector>

using namespace ZEVWeftaEditorTests;
using namespace ZevWeftaCore;
using Requests = std::vector<std::string>;

namespace
{
const ZevWeftaSample::FSampleScene& SampleScene()
{
	static const ZevWeftaSample::FSampleScene Scene;
	return Scene;
}

// The current progress notification as "Text completed/total", or "none".
std::string Progress()
{
	const FZEVWeftaProgressNotification* Current =
		UE::ZEVWeftaEditor::ProgressNotification::GetCurrentProgressNotification();
	if (!Current)
	{
		return "none";
	}
	return std::string(TCHAR_TO_UTF8(*Current->Text.ToString())) + " " + std::to_string(Current->CompletedWork) + "/" +
		std::to_string(Current->TotalWork);
}

// The widgets inside the window's major tab.
TSharedRef<SWidget> WindowContent(const TSharedRef<FZEVWeftaEditor>& Window)
{
	return Window->GetTabManager()->GetOwnerTab()->GetContent();
}

TSharedPtr<SWidget> FindByToolTip(const TSharedRef<SWidget>& Root, const TCHAR* ToolTip)
{
	const TArray<TSharedRef<SWidget>> Found = FHeadlessUI::FindAll(Root, [ToolTip](const SWidget& Widget) {
		return Widget.GetToolTipText().ToString() == ToolTip;
	});
	return Found.Num() == 1 ? TSharedPtr<SWidget>(Found[0]) : TSharedPtr<SWidget>();
}

// The entries of a toolbar combo button's menu as "Label (checked) (disabled)" lines, as the
// user sees them when it opens.
std::string OpenToolbarMenu(const TSharedRef<FZEVWeftaEditor>& Window, const TCHAR* ToolTip)
{
	const TSharedPtr<SWidget> Combo = FindByToolTip(WindowContent(Window), ToolTip);
	if (!Combo || !FHeadlessUI::Click(Combo.ToSharedRef()))
	{
		return "no menu";
	}
	std::string Lines;
	for (const TSharedRef<SWidget>& Entry : FHeadlessUI::FindAll(Combo.ToSharedRef(), [](const SWidget& Widget) {
			 return Widget.GetType() == TEXT("SButton") || Widget.GetType() == TEXT("SCheckBox");
		 }))
	{
		const TArray<TSharedRef<SWidget>> Labels = FHeadlessUI::FindByType(Entry, TEXT("STextBlock"));
		Lines += Labels.IsEmpty() ? std::string("?") : std::string(TCHAR_TO_UTF8(*Labels.Last()->GetReadableText()));
		ECheckBoxState State = ECheckBoxState::Undetermined;
		if (Entry->GetReadableCheckState(State) && State == ECheckBoxState::Checked)
		{
			Lines += " (checked)";
		}
		Lines += Entry->IsEnabled() ? "\n" : " (disabled)\n";
	}
	FHeadlessUI::Click(Combo.ToSharedRef());
	return Lines;
}

// Everything the window and the design application exchange arrives on the game thread.
class WeftaEditorWindowTest : public WeftaWindowTest
{
protected:
	void SetUp() override
	{
		WeftaWindowTest::SetUp();
		Window = ChooseOpenCommand();
		Server = &ConnectDesignApplication(Window.ToSharedRef());
	}
	void TearDown() override
	{
		EndProgressNotification();
		Server = nullptr;
		Window.Reset();
		WeftaWindowTest::TearDown();
	}

	void RunCommand(const TSharedPtr<FUICommandInfo>& Command)
	{
		ASSERT_TRUE(Window->GetToolkitCommands()->TryExecuteAction(Command.ToSharedRef()));
	}

	// Waits until the design application has received Count requests and takes them.
	Requests TakeRequests(size_t Count)
	{
		EXPECT_TRUE(FEditorTestEngine::PumpUntil([&] {
			return Server->RequestCount() >= Count;
		})) << "requests so far: "
			<< Server->RequestCount();
		return Server->TakeRequests();
	}

	void SendSurfaceMesh(WeftaObjectType ObjectType, const SurfaceMesh& Mesh)
	{
		ASSERT_TRUE(Server->Server.SendData(
			WeftaMessage::ObjectData, ObjectTypeInfo{ObjectType, WeftaDataType::SurfaceMeshData}, Mesh));
	}

	// Pumps the game thread until the progress shows Expected.
	bool WaitForProgress(const std::string& Expected)
	{
		return FEditorTestEngine::PumpUntil([&] {
			return Progress() == Expected;
		});
	}

	TSharedPtr<FZEVWeftaEditor> Window;
	FFakeDesignApplication* Server = nullptr;
};

struct FArrivalOrder
{
	const char* Name;
	WeftaObjectType First;
	WeftaObjectType Second;
	const char* ProgressAfterFirst;
};

void PrintTo(const FArrivalOrder& Order, std::ostream* Out)
{
	*Out << Order.Name;
}

class WeftaEditorUpdateTest : public WeftaEditorWindowTest, public testing::WithParamInterface<FArrivalOrder>
{
};
}

TEST_P(WeftaEditorUpdateTest, TheProgressFollowsTheAnswersAndEndsOnceBothArrived)
{
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	EXPECT_EQ(Progress(), "Updating 1/5");
	EXPECT_EQ(TakeRequests(2), (Requests{"ObjectRequest 2/2 weld 0 unified 0", "ObjectRequest 4/2 weld 0 unified 0"}));

	const FArrivalOrder& Order = GetParam();
	SendSurfaceMesh(Order.First, SampleScene().FindMesh(Order.First));
	EXPECT_TRUE(WaitForProgress(Order.ProgressAfterFirst)) << "progress: " << Progress();
	SendSurfaceMesh(Order.Second, SampleScene().FindMesh(Order.Second));
	EXPECT_TRUE(WaitForProgress("none")) << "progress: " << Progress();
}

INSTANTIATE_TEST_SUITE_P(Orders, WeftaEditorUpdateTest,
	testing::Values(FArrivalOrder{"GarmentFirst", WeftaObjectType::Garment, WeftaObjectType::Avatar,
						"Creating Garment Component 2/5"},
		FArrivalOrder{
			"AvatarFirst", WeftaObjectType::Avatar, WeftaObjectType::Garment, "Creating Avatar Component 2/5"}),
	[](const testing::TestParamInfo<FArrivalOrder>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(WeftaEditorWindowTest, AnEmptyMeshCountsAsItsObjectsArrival)
{
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	TakeRequests(2);
	SendSurfaceMesh(WeftaObjectType::Garment, SurfaceMesh());
	EXPECT_TRUE(WaitForProgress("Creating Garment Component 2/5")) << "progress: " << Progress();
	SendSurfaceMesh(WeftaObjectType::Avatar, SurfaceMesh());
	EXPECT_TRUE(WaitForProgress("none")) << "progress: " << Progress();
	EXPECT_TRUE(Window->GetComponentsOfType(int32(WeftaObjectType::Garment)).IsEmpty());
}

TEST_F(WeftaEditorWindowTest, TheUpdateWarningAsksWithItsTextsAndCancellingSendsNothing)
{
	FModalResponder::Set([](const FModalRequest&) {
		FModalAnswer Answer;
		Answer.ReturnType = EAppReturnType::Cancel;
		return Answer;
	});
	RunCommand(FZEVWeftaEditorCommands::Get().Update);

	const TArray<FModalRequest> Asked = FModalResponder::GetHistory();
	ASSERT_EQ(Asked.Num(), 1);
	EXPECT_EQ(Asked[0].Kind, FName(TEXT("SuppressableWarningDialog")));
	EXPECT_EQ(Readable(Asked[0].Title), "Warning");
	EXPECT_EQ(Readable(Asked[0].Message),
		"Make sure to turn off simulation in ZEV\nMake sure to be in either Simulation Mode or UV Editor Mode in "
		"ZEV\nMake sure that no animation is being recorded in ZEV");
	EXPECT_EQ(Asked[0].Buttons, (TArray<FString>{TEXT("Ok"), TEXT("Cancel")}));
	EXPECT_EQ(Readable(Asked[0].CheckBoxText), "Don't ask me again");
	EXPECT_EQ(Progress(), "none");

	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	EXPECT_EQ(TakeRequests(1), Requests{"Wefta 1"}) << "no update request came before the next request";
}

TEST_F(WeftaEditorWindowTest, ADontAskAgainAnswerSkipsTheWarningFromThenOn)
{
	FModalResponder::Set([](const FModalRequest&) {
		FModalAnswer Answer;
		Answer.ReturnType = EAppReturnType::Ok;
		Answer.bCheckBoxChecked = true;
		return Answer;
	});
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	TakeRequests(2);
	bool bSuppressed = false;
	EXPECT_TRUE(GConfig->GetBool(
		FSuppressableWarningDialog::SettingsSection, TEXT("ZEVWefta"), bSuppressed, GEditorPerProjectIni));
	EXPECT_TRUE(bSuppressed);

	FModalResponder::ClearHistory();
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	EXPECT_EQ(FModalResponder::GetHistory().Num(), 0);
	EXPECT_EQ(TakeRequests(2).size(), 2u) << "the suppressed warning lets the update go on";
	EXPECT_EQ(Progress(), "Updating 1/5");
}

TEST_F(WeftaEditorWindowTest, WeftaToggledTwiceSendsTrueThenFalse)
{
	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	EXPECT_TRUE(Window->GetToolkitCommands()->IsChecked(FZEVWeftaEditorCommands::Get().Wefta.ToSharedRef()));
	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	EXPECT_FALSE(Window->GetToolkitCommands()->IsChecked(FZEVWeftaEditorCommands::Get().Wefta.ToSharedRef()));
	EXPECT_EQ(TakeRequests(2), (Requests{"Wefta 1", "Wefta 0"}));
}

TEST_F(WeftaEditorWindowTest, TheUpdateOptionsMenuTicksUnifiedMaterialAndTheUpdateCarriesIt)
{
	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Update Options")), "Unified Material\n");
	RunCommand(FZEVWeftaEditorCommands::Get().SetUnifiedMaterial);
	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Update Options")), "Unified Material (checked)\n");

	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	EXPECT_EQ(TakeRequests(2), (Requests{"ObjectRequest 2/2 weld 0 unified 1", "ObjectRequest 4/2 weld 0 unified 1"}));

	RunCommand(FZEVWeftaEditorCommands::Get().SetUnifiedMaterial);
	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Update Options")), "Unified Material\n");
}

TEST_F(WeftaEditorWindowTest, WithNothingSelectedTheSaveMenuOffersNothingAndAsksNothing)
{
	ASSERT_TRUE(Server->Server.SendData(WeftaMessage::SceneStatusUpdate, SampleScene().Status));
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return Window->GetLastSceneStatus() == SampleScene().Status;
	}));

	EXPECT_EQ(OpenToolbarMenu(Window.ToSharedRef(), TEXT("Save Selected Object")),
		"as StaticMesh (disabled)\nas SkeletalMesh (disabled)\nas GeometryCache (disabled)\nas AnimSequence "
		"(disabled)\n");
	RunCommand(FZEVWeftaEditorCommands::Get().Wefta);
	EXPECT_EQ(TakeRequests(1), Requests{"Wefta 1"}) << "opening the Save menu sent no scene-status request";
}

TEST_F(WeftaEditorWindowTest, ALostConnectionEndsTheProgressAndSaysSoEachTime)
{
	RunCommand(FZEVWeftaEditorCommands::Get().Update);
	TakeDialogs();
	for (int32 Drop = 0; Drop < 2; ++Drop)
	{
		DesignApplication.reset();
		ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
			return !FModalResponder::GetHistory().IsEmpty();
		}));
		EXPECT_EQ(TakeDialogs(), "MessageDialog||There is no Wefta connection.\nPlease restart ZEV or DW.\n")
			<< "drop " << Drop;
		EXPECT_EQ(Progress(), "none");
		Server = &ConnectDesignApplication(Window.ToSharedRef());
		EXPECT_EQ(TakeDialogs(), "") << "connecting says nothing";
	}
}

struct FEmptyAnimation
{
	const char* Name;
	WeftaDataType DataType;
	const char* Dialog;
};

void PrintTo(const FEmptyAnimation& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class WeftaEditorAnimationTest : public WeftaEditorWindowTest, public testing::WithParamInterface<FEmptyAnimation>
{
};

TEST_P(WeftaEditorAnimationTest, AnAnimationWithoutFramesSaysSoAndEndsTheProgress)
{
	BeginProgressNotification(5, FText::FromString(TEXT("Save")), false);
	TakeDialogs();
	const ObjectTypeInfo Info{WeftaObjectType::Avatar, GetParam().DataType};
	if (GetParam().DataType == WeftaDataType::JointAnimationData)
	{
		ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData, Info, JointAnimation()));
	}
	else
	{
		ASSERT_TRUE(Server->Server.SendData(WeftaMessage::ObjectData, Info, MeshAnimation()));
	}
	ASSERT_TRUE(FEditorTestEngine::PumpUntil([&] {
		return !FModalResponder::GetHistory().IsEmpty();
	}));
	EXPECT_EQ(TakeDialogs(), GetParam().Dialog);
	EXPECT_EQ(Progress(), "none");
}

INSTANTIATE_TEST_SUITE_P(Kinds, WeftaEditorAnimationTest,
	testing::Values(FEmptyAnimation{"JointAnimation", WeftaDataType::JointAnimationData,
						"MessageDialog|Joint Animation Import Error|No joint animation is found in the source ZEV "
						"project.\n"},
		FEmptyAnimation{"MeshAnimation", WeftaDataType::MeshAnimationData,
			"MessageDialog|Geometry Cache Import Error|No object animation is found in the source ZEV project.\n"}),
	[](const testing::TestParamInfo<FEmptyAnimation>& Info) {
	return std::string(Info.param.Name);
});

TEST_F(WeftaEditorWindowTest, TheWindowIsAnUndoClientAndATickableObjectWhileItLives)
{
	EXPECT_TRUE(GEditor->IsRegisteredForUndo(Window.Get()));
	EXPECT_EQ(FString(Window->GetStatId().Name), TEXT("FZEVWeftaEditor"));
	int32 PostUndoCalls = 0;
	const FSimpleDelegate Handler = FSimpleDelegate::CreateLambda([&PostUndoCalls] {
		++PostUndoCalls;
	});
	Window->AddPostUndoHandler(Handler);
	RunCommand(FGenericCommands::Get().Undo);
	Window->RemovePostUndoHandler(Handler);
	RunCommand(FGenericCommands::Get().Undo);
	EXPECT_EQ(PostUndoCalls, 1) << "the window's Undo undoes in the editor, which tells the window";

	const int32 TickablesWhileOpen = FTickableEditorObject::GetNumTickableObjects();
	const FZEVWeftaEditor* Raw = Window.Get();
	CloseWindowTab(Window.ToSharedRef());
	Window.Reset();
	EXPECT_FALSE(GEditor->IsRegisteredForUndo(Raw));
	EXPECT_EQ(FTickableEditorObject::GetNumTickableObjects(), TickablesWhileOpen - 1);
}
