// Copyright ZEV. All Rights Reserved.

#include "UpdateAction.h"

#include "EditorHostOutput.h"
#include "EditorHostSession.h"

using namespace ZevWeftaCore;

namespace
{
const TCHAR* OnOff(bool bValue)
{
	return bValue ? TEXT("on") : TEXT("off");
}
}

bool FUpdateAction::Run(FEditorHostSession& Session)
{
	const FEditorHostOptions& Options = Session.GetOptions();
	FEditorHostLink& Link = Session.GetLink();
	UZEVWeftaClientComponent* Component = Link.GetComponent();
	checkf(Component, TEXT("Update needs an open link"));

	Link.ResetReceived();
	if (!Component->SendData(WeftaMessage::UpdateAll, PackingOptions{Options.bWeld, Options.bUnifiedMaterial}))
	{
		HostError(TEXT("Update could not be sent: the design application does not listen"));
		return false;
	}
	HostPrint(FString::Printf(
		TEXT("Update sent (weld %s, unified material %s)"), OnOff(Options.bWeld), OnOff(Options.bUnifiedMaterial)));

	const EEditorHostWait Wait = Session.RunUntil(
		[&Link] {
		return Link.WasDisconnected() ||
			(Link.HasReceived(WeftaObjectType::Garment) && Link.HasReceived(WeftaObjectType::Avatar));
		},
		Options.TimeoutSeconds);
	if (Wait == EEditorHostWait::Interrupted)
	{
		return false;
	}
	if (Link.WasDisconnected())
	{
		HostError(TEXT("the design application went away before the garment and the avatar arrived"));
		return false;
	}
	if (Wait == EEditorHostWait::TimedOut)
	{
		HostError(FString::Printf(
			TEXT("the garment and the avatar did not both arrive within %g s (garment: %s, avatar: %s)"),
			Options.TimeoutSeconds, Link.HasReceived(WeftaObjectType::Garment) ? TEXT("arrived") : TEXT("missing"),
			Link.HasReceived(WeftaObjectType::Avatar) ? TEXT("arrived") : TEXT("missing")));
		return false;
	}

	TArray<int32> ObjectTypes;
	Link.GetReceived().GetKeys(ObjectTypes);
	ObjectTypes.Sort();
	for (const int32 ObjectType : ObjectTypes)
	{
		HostPrint(
			FString::Printf(TEXT("%s: %s"), GetObjectTypeName(ObjectType), *Link.GetReceived()[ObjectType].ToString()));
	}
	return true;
}
