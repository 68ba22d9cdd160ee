// Copyright ZEV. All Rights Reserved.

// The skeletal-mesh export in a running editor with the Wefta editor window open and linked to
// the design application's end in the test process: what arrives for a sequence and for a pose
// asset, and that an export which stops (for a message or for a mesh without model data) sends
// nothing at all.

#include "AnimationExportTestFixture.h"

#include "Animation/AnimSequence.h"
#include "Animation/PoseAsset.h"
#include "Animation/Skeleton.h"
#include "Components/SkeletalMeshComponent.h"
#include "Editor/ZEVWeftaEditor.h"
#include "UObject/Package.h"
#include "EditorTestEngine.h"
#include "Engine/SkeletalMesh.h"
#include "Export/SkeletalMeshWeftaExportDialog.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "IAnimationEditor.h"
#include "Misc/ModalResponder.h"
#include "WeftaEnums.h"
#include "WeftaMeshTypes.h"
#include "WeftaWindowTestFixture.h"
#include "Widgets/SWindow.h"
#include "ZEVWeftaClientComponent.h"

#include <mutex>

using namespace ZEVWeftaEditorTests;
using namespace ZEVWeftaExportTests;

namespace
{
class FSkeletalMeshExportLinkTest : public WeftaLinkedWindowTest
{
protected:
	void SetUp() override
	{
		WeftaLinkedWindowTest::SetUp();
		Assets = std::make_unique<FExportTestAssets>();
		Server->Server.AddJointAnimationReceiveCallback(
			[this](const ZevWeftaCore::ObjectTypeInfo& Info, const ZevWeftaCore::JointAnimation& Animation) {
			std::lock_guard<std::mutex> Lock(Mutex);
			Received.push_back({Info, Animation});
		});
		FModalResponder::Set([](const FModalRequest& Request) {
			if (Request.Kind == FName(TEXT("ModalWindow")))
			{
				Press(FSlateApplication::Get().GetActiveModalWindow().ToSharedRef(), TEXT("Export"));
			}
			return FModalAnswer();
		});
	}

	void TearDown() override
	{
		OpenMenu.Reset();
		Assets.reset();
		WeftaLinkedWindowTest::TearDown();
	}

	// Chooses "Skeletal Mesh" in the editor's "Wefta" menu.
	void ExportFrom(const TSharedRef<IAnimationEditor>& Editor)
	{
		const TSharedPtr<SWidget> Entry = OpenSkeletalMeshEntry(Editor, OpenMenu);
		ASSERT_TRUE(Entry.IsValid());
		ASSERT_TRUE(FHeadlessUI::Click(Entry.ToSharedRef()));
	}

	// Waits for the joint animation the design application receives.
	ZevWeftaCore::JointAnimation WaitForAnimation(ZevWeftaCore::ObjectTypeInfo* OutInfo = nullptr)
	{
		EXPECT_TRUE(FEditorTestEngine::PumpUntil([this] {
			std::lock_guard<std::mutex> Lock(Mutex);
			return !Received.empty();
		}));
		std::lock_guard<std::mutex> Lock(Mutex);
		if (Received.empty())
		{
			return ZevWeftaCore::JointAnimation();
		}
		if (OutInfo)
		{
			*OutInfo = Received.front().first;
		}
		return Received.front().second;
	}

	// Sends a scene-status request behind whatever the export sent and waits for it: the link
	// keeps the order, so an export message would have arrived before it.
	size_t CountAnimationsSentSoFar()
	{
		Window->GetClientComponent()->SendData(ZevWeftaCore::WeftaMessage::SceneStatusUpdate);
		EXPECT_EQ(TakeRequests(1), std::vector<std::string>{"SceneStatusRequest"});
		std::lock_guard<std::mutex> Lock(Mutex);
		return Received.size();
	}

	std::unique_ptr<FExportTestAssets> Assets;
	TSharedPtr<SWidget> OpenMenu;
	std::mutex Mutex;
	std::vector<std::pair<ZevWeftaCore::ObjectTypeInfo, ZevWeftaCore::JointAnimation>> Received;
};

TEST_F(FSkeletalMeshExportLinkTest, ASequenceArrivesAsAnAvatarWithOneFramePerFrame)
{
	Assets->SetAdditionalMeshes({Assets->MakeMesh(TEXT("Body"), 1, 0.0f), Assets->MakeMesh(TEXT("Shirt"), 2, 5.0f)});
	UAnimSequence* Walk = Assets->MakeSequence(TEXT("Walk"), 3);

	ExportFrom(OpenAnimationEditor(Walk));

	ZevWeftaCore::ObjectTypeInfo Info;
	const ZevWeftaCore::JointAnimation Animation = WaitForAnimation(&Info);
	EXPECT_EQ(Info.ObjectType, ZevWeftaCore::WeftaObjectType::Avatar);
	EXPECT_EQ(Info.DataType, ZevWeftaCore::WeftaDataType::JointAnimationData);
	// Both additional meshes, merged: one surface per section of each.
	EXPECT_EQ(Animation.Mesh.Surfaces.size(), 3u);
	EXPECT_EQ(Animation.Mesh.Joints.size(), 2u);
	ASSERT_EQ(Animation.Frames.size(), 3u);
	EXPECT_DOUBLE_EQ(Animation.Frames[2].Time, 2.0 / 30.0);
	EXPECT_FALSE(Animation.bFromMetahuman);
	// The user's preview mesh is the animation's again.
	EXPECT_EQ(Walk->GetPreviewMesh(), Assets->PreviewMesh);
}

TEST_F(FSkeletalMeshExportLinkTest, APoseAssetArrivesAsTheShownPoseAndTheReferencePose)
{
	Assets->SetAdditionalMeshes({Assets->MakeMesh(TEXT("Body"), 1, 0.0f)});

	ExportFrom(OpenAnimationEditor(Assets->MakePoseAsset(TEXT("Lean"))));

	const ZevWeftaCore::JointAnimation Animation = WaitForAnimation();
	ASSERT_EQ(Animation.Frames.size(), 2u);
	EXPECT_EQ(Animation.Frames[0].Time, 0.0);
	EXPECT_EQ(Animation.Frames[1].Time, 1.0);
	ASSERT_EQ(Animation.Frames[0].Joints.size(), 2u);
	// Spine as the pose shows it, then as the reference pose has it.
	EXPECT_FLOAT_EQ(Animation.Frames[0].Joints[1].Pose.Part1.X, 4.0f);
	EXPECT_FLOAT_EQ(Animation.Frames[1].Joints[1].Pose.Part1.X, 0.0f);
	EXPECT_EQ(Animation.Mesh.Surfaces.size(), 1u);
}

TEST_F(FSkeletalMeshExportLinkTest, AMeshWithoutModelDataIsReportedAndNothingIsSent)
{
	USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(static_cast<UObject*>(Assets->Package));
	Component->SetSkeletalMesh(Assets->MakeMesh(TEXT("Unsaved"), 1, 0.0f, false));
	const TSharedRef<SkeletalMeshWeftaExportDialog> Dialog = SNew(SkeletalMeshWeftaExportDialog)
																 .Title(FText::FromString(TEXT("ZEVWefta Exporter")))
																 .BaseSkeleton(Assets->Skeleton)
																 .AnimationAsset(Assets->MakeSequence(TEXT("Walk"), 2))
																 .TargetComponents({Component});
	TakeDialogs();

	EXPECT_EQ(Dialog->ShowModal(), EAppReturnType::Cancel);

	EXPECT_EQ(TakeDialogs(),
		"ModalWindow|ZEVWefta Exporter|\nMessageDialog|Wefta Export|MeshModel is not Valid. please save and retry.\n");
	EXPECT_EQ(CountAnimationsSentSoFar(), 0u);
}

// An export that stops with a message while the window is open.
struct FStopCase
{
	const char* Name;
	bool bAnimation;
	bool bSkeleton;
	int32 NumComponents;
	const char* Message;
};

class FSkeletalMeshExportStopTest : public FSkeletalMeshExportLinkTest, public testing::WithParamInterface<FStopCase>
{
};

TEST_P(FSkeletalMeshExportStopTest, SendsNothing)
{
	const FStopCase& Case = GetParam();
	TArray<USkeletalMeshComponent*> Components;
	for (int32 Index = 0; Index < Case.NumComponents; ++Index)
	{
		USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(static_cast<UObject*>(Assets->Package));
		Component->SetSkeletalMesh(Assets->MakeMesh(*FString::Printf(TEXT("Part%d"), Index), 1, 0.0f));
		Components.Add(Component);
	}
	const TSharedRef<SkeletalMeshWeftaExportDialog> Dialog =
		SNew(SkeletalMeshWeftaExportDialog)
			.Title(FText::FromString(TEXT("ZEVWefta Exporter")))
			.BaseSkeleton(Case.bSkeleton ? Assets->Skeleton : nullptr)
			.AnimationAsset(Case.bAnimation ? Assets->MakeSequence(TEXT("Walk"), 2) : nullptr)
			.TargetComponents(Components);
	TakeDialogs();

	EXPECT_EQ(Dialog->ShowModal(), EAppReturnType::Ok);

	EXPECT_EQ(TakeDialogs(), std::string("ModalWindow|ZEVWefta Exporter|\nMessageDialog||") + Case.Message + "\n");
	EXPECT_EQ(CountAnimationsSentSoFar(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Stops, FSkeletalMeshExportStopTest,
	testing::Values(FStopCase{"NoAnimation", false, true, 1, "Unable to export. Source Animation is Null."},
		FStopCase{"NoSkeleton", true, false, 1, "Unable to export. Source BaseSkeleton is Null."},
		FStopCase{"NoAdditionalMeshes", true, true, 0,
			"Unable to export. Please check [Preview Scene Setting]->[Additional Meshes]->[Skeletal Meshes] elements"}),
	[](const testing::TestParamInfo<FStopCase>& Info) {
	return std::string(Info.param.Name);
});
} // namespace
