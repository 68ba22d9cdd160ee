// Copyright ZEV. All Rights Reserved.

// The window's Save menu as the user works it: with one object selected the menu asks the design
// application for its scene status, the chosen entry saves at once (meshes) or asks for the
// animation and saves it when it arrives; the asset-path dialog is answered as the script set.

#include "Editor/Widgets/WeftaTree/SZEVWeftaTree.h"
#include "Editor/ZEVWeftaEditor.h"
#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "EditorHostWindow.h"
#include "FileHelpers.h"
#include "Framework/Application/HeadlessUI.h"
#include "Framework/Notifications/NotificationManager.h"
#include "UObject/Package.h"
#include "WindowActions.h"
#include "Widgets/Input/SMenuAnchor.h"
#include "ZEVWeftaClientComponent.h"

namespace
{
const TCHAR* const SaveMenuToolTip = TEXT("Save Selected Object");

TSet<FString> GetDirtyPackageNames()
{
	TArray<UPackage*> Dirty;
	FEditorFileUtils::GetDirtyContentPackages(Dirty);
	TSet<FString> Names;
	for (const UPackage* Package : Dirty)
	{
		Names.Add(Package->GetName());
	}
	return Names;
}

/** Opens the Save menu, lets Use look at it or choose from it, and closes it if it stayed open. */
bool WithSaveMenu(const FEditorHostWindowView& View, TFunctionRef<void(const TSharedRef<SWidget>&)> Use)
{
	const TSharedPtr<SWidget> Combo = View.FindByToolTip(SaveMenuToolTip);
	if (!Combo || !FHeadlessUI::Click(Combo.ToSharedRef()))
	{
		HostError(TEXT("the window's toolbar has no Save menu"));
		return false;
	}
	Use(Combo.ToSharedRef());
	if (StaticCastSharedPtr<SMenuAnchor>(Combo)->IsOpen())
	{
		FHeadlessUI::Click(Combo.ToSharedRef());
	}
	return true;
}

bool SaveFromMenu(FEditorHostSession& Session, const FString& Action, const FString& Entry)
{
	const TSharedPtr<FZEVWeftaEditor> Window = RequireWindow(Action);
	if (!Window)
	{
		return false;
	}
	const FEditorHostWindowView View(Window.ToSharedRef());
	const double Timeout = Session.GetOptions().TimeoutSeconds;
	const TArray<USceneComponent*> Selected = Window->GetSelectedComponents();

	// The first opening asks for the scene status (with one object selected), which the entries follow.
	bool bStatusArrived = false;
	UZEVWeftaClientComponent* Client = Window->GetClientComponent();
	const FDelegateHandle Handle =
		Client->OnObjectInfoReceived.AddLambda([&bStatusArrived](const ZevWeftaCore::SceneStatus&) {
			bStatusArrived = true;
		});
	const bool bAsked = Window->GetWeftaTree() && Window->GetWeftaTree()->GetSelectedItems().Num() == 1;
	bool bOpened = WithSaveMenu(View, [](const TSharedRef<SWidget>&) {});
	const EEditorHostWait StatusWait = bOpened && bAsked ? Session.RunUntil(
															   [&bStatusArrived] {
		return bStatusArrived;
															   },
															   Timeout)
		: EEditorHostWait::Done;
	Client->OnObjectInfoReceived.Remove(Handle);
	if (!bOpened || StatusWait != EEditorHostWait::Done)
	{
		if (StatusWait == EEditorHostWait::TimedOut)
		{
			HostError(FString::Printf(TEXT("the design application sent no scene status within %g s"), Timeout));
		}
		return false;
	}

	const TSet<FString> DirtyBefore = GetDirtyPackageNames();
	bool bChosen = false;
	FString Refusal;
	bOpened = WithSaveMenu(View, [&](const TSharedRef<SWidget>& Menu) {
		const TArray<TSharedRef<SWidget>> Labels = FHeadlessUI::FindByText(Menu, Entry);
		const TSharedPtr<SWidget> Button = Labels.Num() == 1 ? Labels[0]->GetParentWidget() : nullptr;
		if (Labels.Num() != 1)
		{
			Refusal = FString::Printf(TEXT("the Save menu has no entry \"%s\""), *Entry);
		}
		else if (!Labels[0]->IsEnabled())
		{
			Refusal = FString::Printf(
				TEXT("the Save menu's \"%s\" is disabled for %s"), *Entry, *View.DescribeComponents(Selected));
		}
		else
		{
			HostPrint(
				FString::Printf(TEXT("Save menu: chose \"%s\" for %s"), *Entry, *View.DescribeComponents(Selected)));
			bChosen = FHeadlessUI::Click(Labels[0]);
		}
	});
	if (!bOpened || !bChosen)
	{
		if (!Refusal.IsEmpty())
		{
			HostError(Refusal);
		}
		return false;
	}
	// An animation's save goes on when the design application's answer arrives; the progress
	// notification goes once it is saved or given up.
	const EEditorHostWait Wait = Session.RunUntil(
		[] {
		return FSlateNotificationManager::Get().GetProgressNotifications().IsEmpty();
		},
		Timeout);
	if (Wait != EEditorHostWait::Done)
	{
		if (Wait == EEditorHostWait::TimedOut)
		{
			HostError(FString::Printf(TEXT("\"%s\" had not finished after %g s"), *Entry, Timeout));
		}
		return false;
	}
	TArray<FString> Added = GetDirtyPackageNames().Difference(DirtyBefore).Array();
	Added.Sort();
	HostPrint(Added.IsEmpty() ? FString(TEXT("  nothing new to save"))
							  : TEXT("  new packages to save: ") + FString::Join(Added, TEXT(", ")));
	return true;
}
} // namespace

TUniquePtr<IEditorHostAction> MakeSaveAction(const FString& Argument, FString& OutError)
{
	FString Entry;
	if (Argument == TEXT("static"))
	{
		Entry = TEXT("as StaticMesh");
	}
	else if (Argument == TEXT("skeletal"))
	{
		Entry = TEXT("as SkeletalMesh");
	}
	else if (Argument == TEXT("geometry-cache"))
	{
		Entry = TEXT("as GeometryCache");
	}
	else if (Argument == TEXT("anim-sequence"))
	{
		Entry = TEXT("as AnimSequence");
	}
	else
	{
		OutError = TEXT("the argument is static, skeletal, geometry-cache or anim-sequence");
		return nullptr;
	}
	const FString Name = TEXT("save=") + Argument;
	return MakeUnique<FEditorHostStep>(Name, [Name, Entry](FEditorHostSession& Session) {
		return SaveFromMenu(Session, Name, Entry);
	});
}
