// Copyright ZEV. All Rights Reserved.

#include "AnimationExportTestFixture.h"

#include "Animation/AnimSequence.h"
#include "Animation/PoseAsset.h"
#include "Animation/Skeleton.h"
#include "Brushes/SlateNoResource.h"
#include "Editor.h"
#include "Editor/EditorEngine.h"
#include "Engine/PreviewMeshCollection.h"
#include "Engine/SkeletalMesh.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Application/SlateApplication.h"
#include "Framework/MultiBox/MultiBoxDefs.h"
#include "IAnimationEditor.h"
#include "Materials/Material.h"
#include "IAnimationEditorModule.h"
#include "Misc/ModalResponder.h"
#include "Modules/ModuleManager.h"
#include "OneTriangleSkeletalLOD.h"
#include "Rendering/SkeletalMeshModel.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "Widgets/SWindow.h"

namespace ZEVWeftaExportTests
{
std::string Readable(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

// Runs before every test and after the FExportTestAssets base has built its assets. The Slate
// application must exist before any widget or style is made. The editor engine is rooted so a
// garbage collection during the test cannot take it. The modal responder is installed last, once
// everything a dialog needs is in place.
void FAnimationExportTest::SetUp()
{
	FSlateApplication::Create();
	// Only the keys set here have values in this style set. It is registered under the name
	// CoreStyle so that widgets looking up these keys in that set find them.
	ApplicationStyle = MakeShared<FSlateStyleSet>(TEXT("CoreStyle"));
	ApplicationStyle->Set(TEXT("ToolPanel.GroupBorder"), new FSlateNoResource());
	ApplicationStyle->Set(TEXT("StandardDialog.SlotPadding"), FMargin(6.0f, 0.0f, 0.0f, 0.0f));
	ApplicationStyle->Set(TEXT("StandardDialog.ContentPadding"), FMargin(8.0f, 2.0f));
	ApplicationStyle->Set(TEXT("StandardDialog.MinDesiredSlotWidth"), 80.0f);
	ApplicationStyle->Set(TEXT("StandardDialog.MinDesiredSlotHeight"), 20.0f);
	FSlateStyleRegistry::RegisterSlateStyle(*ApplicationStyle);
	// GEditor is a process-wide global; rooting it keeps it alive until TearDown unroots it and
	// clears the pointer.
	GEditor = NewObject<UEditorEngine>();
	GEditor->AddToRoot();
	// The editor module subscribes its extension to the animation editors at start-up, once per
	// process: the editors the tests open carry its "Wefta" button.
	FModuleManager::Get().LoadModuleChecked(TEXT("ZEVWeftaEditor"));

	// The default reply to every modal window is to press its "Export" button. A test replaces
	// OnModalWindow to read the window or to press "Cancel" instead.
	OnModalWindow = [](const TSharedRef<SWindow>& Window) {
		Press(Window, TEXT("Export"));
	};
	// Clearing first leaves this test's responder as the only one installed.
	FModalResponder::Reset();
	FModalResponder::Set([this](const FModalRequest& Request) {
		// Every request is recorded before it is answered, including modal windows, so TakeDialogs
		// lists them all. For example, a request of kind ModalWindow titled T with an empty
		// message is recorded as "ModalWindow|T|".
		Dialogs.push_back(Readable(Request.Kind.ToString() + TEXT("|") + Request.Title + TEXT("|") + Request.Message));
		// Only ModalWindow requests are handed to OnModalWindow, and only when it is set; other
		// kinds are just recorded.
		if (Request.Kind == FName(TEXT("ModalWindow")) && OnModalWindow)
		{
			// ToSharedRef requires an active modal window to exist at the moment a ModalWindow
			// request arrives.
			OnModalWindow(FSlateApplication::Get().GetActiveModalWindow().ToSharedRef());
		}
		// Every request gets a default-constructed answer.
		return FModalAnswer();
	});
}

// Undoes SetUp in reverse order. The menu widget is released while Slate still exists. The
// responder is cleared so its lambda, which captures this, outlives nothing. GEditor is unrooted
// and nulled before the collection so the engine object can go. The style is unregistered before
// its pointer is dropped.
void FAnimationExportTest::TearDown()
{
	OpenMenu.Reset();
	FModalResponder::Reset();
	GEditor->RemoveFromRoot();
	GEditor = nullptr;
	// With RF_NoFlags no object is kept merely for carrying a flag such as RF_Standalone; only
	// rooted or referenced objects survive.
	CollectGarbage(RF_NoFlags);
	FSlateStyleRegistry::UnRegisterSlateStyle(*ApplicationStyle);
	ApplicationStyle.Reset();
	FSlateApplication::Shutdown();
}

// Runs as a base of the fixture, so it runs before SetUp. The package is named after the current
// test; for example, test Foo uses /Game/ExportTests/Foo, so assets of different tests never share
// a path. The package stays rooted until the destructor.
FExportTestAssets::FExportTestAssets()
{
	const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
	Package = CreatePackage(*(FString(TEXT("/Game/ExportTests/")) + UTF8_TO_TCHAR(Info->name())));
	Package->AddToRoot();
	Skeleton = NewObject<USkeleton>(Package, TEXT("Skeleton"), RF_Public | RF_Standalone);
	// Skeleton must already be set here, because MakeMesh assigns it to the new mesh.
	PreviewMesh = MakeMesh(TEXT("Preview"), 1, 0.0f);
	// The skeleton takes its bone tree (Root, Spine) from the preview mesh's reference skeleton.
	Skeleton->MergeAllBonesToBoneTree(PreviewMesh);
	Skeleton->SetPreviewMesh(PreviewMesh);
}

// Closes every open animation editor the module reports, not only those showing this test's
// assets, and then unroots the package.
FExportTestAssets::~FExportTestAssets()
{
	IAnimationEditorModule& AnimationEditors =
		FModuleManager::LoadModuleChecked<IAnimationEditorModule>(TEXT("AnimationEditor"));
	for (const TSharedRef<IAnimationEditor>& Editor : AnimationEditors.GetOpenAnimationEditors())
	{
		Editor->CloseWindow();
	}
	Package->RemoveFromRoot();
}

// Root sits at the identity transform. Spine has parent index 0 (Root) and sits 10 units up in Z.
USkeletalMesh* FExportTestAssets::MakeMesh(const TCHAR* Name, int32 NumSections, float Z, bool bWithModel)
{
	USkeletalMesh* Mesh = NewObject<USkeletalMesh>(Package, FName(Name), RF_Public | RF_Standalone);
	{
		// The braces end the modifier before the skeleton is set, since the modifier applies its
		// bones when it is destroyed.
		FReferenceSkeletonModifier Modifier(Mesh->GetRefSkeleton(), nullptr);
		Modifier.Add(FMeshBoneInfo(FName(TEXT("Root")), TEXT("Root"), INDEX_NONE), FTransform::Identity);
		Modifier.Add(FMeshBoneInfo(FName(TEXT("Spine")), TEXT("Spine"), 0), FTransform(FVector(0, 0, 10)));
	}
	Mesh->SetSkeleton(Skeleton);
	// A mesh without a model gets no materials, no LOD and no build; it has the two bones and the
	// skeleton only.
	if (!bWithModel)
	{
		return Mesh;
	}
	// Each section gets its own material, named after the mesh and its slot. For example,
	// MakeMesh("Body", 2, ...) makes Body_Slot0 and Body_Slot1 in slots Slot0 and Slot1.
	// NumSections 0 adds no material.
	for (int32 SectionIndex = 0; SectionIndex < NumSections; ++SectionIndex)
	{
		const FString SlotName = FString::Printf(TEXT("Slot%d"), SectionIndex);
		UMaterial* Material =
			NewObject<UMaterial>(Package, FName(FString(Name) + TEXT("_") + SlotName), RF_Public | RF_Standalone);
		Mesh->GetMaterials().Add(FSkeletalMaterial(Material, FName(*SlotName)));
	}
	AddOneTriangleSkeletalLOD(*Mesh, NumSections, 1, Z, 0.0f);
	// Build runs only after the LOD has been added.
	Mesh->Build();
	return Mesh;
}

// All edits happen inside one controller bracket. Keys are written at frames 0 through NumFrames
// inclusive. For example, NumFrames 3 at 30 fps gives 4 keys with Spine at Y = 0, 1, 2, 3, keeping
// Z at the reference height of 10, spanning 0.1 s.
UAnimSequence* FExportTestAssets::MakeSequence(const TCHAR* Name, int32 NumFrames)
{
	UAnimSequence* Sequence = NewObject<UAnimSequence>(Package, FName(Name), RF_Public | RF_Standalone);
	Sequence->SetSkeleton(Skeleton);
	Sequence->SetPreviewMesh(PreviewMesh);
	IAnimationDataController& Controller = Sequence->GetController();
	Controller.OpenBracket(FText::FromString(TEXT("Test keys")));
	// The model is initialised before its frame rate and frame count are set.
	Controller.InitializeModel();
	Controller.SetFrameRate(FFrameRate(30, 1));
	Controller.SetNumberOfFrames(FFrameNumber(NumFrames));
	Controller.AddBoneCurve(TEXT("Spine"));
	TArray<FVector3f> Positions;
	TArray<FQuat4f> Rotations;
	TArray<FVector3f> Scales;
	for (int32 Key = 0; Key <= NumFrames; ++Key)
	{
		Positions.Add(FVector3f(0.0f, static_cast<float>(Key), 10.0f));
		Rotations.Add(FQuat4f::Identity);
		Scales.Add(FVector3f::OneVector);
	}
	Controller.SetBoneTrackKeys(TEXT("Spine"), Positions, Rotations, Scales);
	Controller.CloseBracket();
	return Sequence;
}

UPoseAsset* FExportTestAssets::MakePoseAsset(const TCHAR* Name)
{
	UPoseAsset* Pose = NewObject<UPoseAsset>(Package, FName(Name), RF_Public | RF_Standalone);
	Pose->SetSkeleton(Skeleton);
	Pose->SetPreviewMesh(PreviewMesh);
	// The single pose "Lean" puts Spine at (4,0,10), 4 units along X from its reference position.
	// It is given no curves.
	Pose->AddOrUpdatePose(TEXT("Lean"), {FName(TEXT("Spine"))}, {FTransform(FVector(4, 0, 10))}, {});
	return Pose;
}

// Meshes are added in the given order; an empty list leaves the skeleton with an empty collection.
void FExportTestAssets::SetAdditionalMeshes(std::initializer_list<USkeletalMesh*> Meshes)
{
	UPreviewMeshCollection* Collection = NewObject<UPreviewMeshCollection>(Package, TEXT("Additional"));
	for (USkeletalMesh* Mesh : Meshes)
	{
		Collection->SkeletalMeshes.AddDefaulted_GetRef().SkeletalMesh = Mesh;
	}
	Skeleton->SetAdditionalPreviewSkeletalMeshes(Collection);
}

TSharedRef<IAnimationEditor> OpenAnimationEditor(UAnimationAsset* Asset)
{
	return FModuleManager::LoadModuleChecked<IAnimationEditorModule>(TEXT("AnimationEditor"))
		.CreateAnimationEditor(EToolkitMode::Standalone, nullptr, Asset);
}

// Returns null unless the toolbar has exactly one "Wefta" block and the built menu shows exactly
// one "As Wefta". Clicking "As Wefta" opens the sub-menu, which must then contain exactly one
// "Skeletal Mesh" entry.
TSharedPtr<SWidget> OpenSkeletalMeshEntry(const TSharedRef<IAnimationEditor>& Editor, TSharedPtr<SWidget>& OpenMenu)
{
	const TArray<TSharedRef<const FMultiBlock>> Combos = Editor->GetToolbar()->FindBlocksByLabel(TEXT("Wefta"));
	if (Combos.Num() != 1)
	{
		return nullptr;
	}
	const TSharedRef<SWidget> Menu = Combos[0]->BuildMenuWidget();
	// The menu is stored before the checks so it stays alive even when one fails. It is replaced
	// by the next call and released in TearDown.
	OpenMenu = Menu;
	if (FHeadlessUI::FindByText(Menu, TEXT("As Wefta")).Num() != 1)
	{
		return nullptr;
	}
	FHeadlessUI::Click(FHeadlessUI::FindOneByText(Menu, TEXT("As Wefta")));
	const TArray<TSharedRef<SWidget>> Entries = FHeadlessUI::FindByText(Menu, TEXT("Skeletal Mesh"));
	return Entries.Num() == 1 ? TSharedPtr<SWidget>(Entries[0]) : nullptr;
}

// Swapping leaves Dialogs empty, so each call returns only what was asked since the previous call.
std::vector<std::string> FAnimationExportTest::TakeDialogs()
{
	std::vector<std::string> Taken;
	Taken.swap(Dialogs);
	return Taken;
}

void Press(const TSharedRef<SWindow>& Window, const TCHAR* Button)
{
	FHeadlessUI::Click(FHeadlessUI::FindOneByText(Window, Button));
}
} // namespace ZEVWeftaExportTests
