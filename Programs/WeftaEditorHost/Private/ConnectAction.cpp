// Copyright ZEV. All Rights Reserved.

#include "ConnectAction.h"

#include "EditorHostOutput.h"
#include "EditorHostSession.h"

bool FConnectAction::Run(FEditorHostSession& Session)
{
	const FEditorHostOptions& Options = Session.GetOptions();
	FEditorHostLink& Link = Session.GetLink();
	if (!Link.Open(Options.Topic))
	{
		HostError(FString::Printf(TEXT("the Wefta link on topic '%s' could not be opened"), *Options.Topic));
		return false;
	}
	if (!Session.RunUntil(
			[&Link] {
		return Link.IsConnected();
			},
			Options.TimeoutSeconds))
	{
		HostError(FString::Printf(
			TEXT("no design application listens on topic '%s' after %g s"), *Options.Topic, Options.TimeoutSeconds));
		return false;
	}
	HostPrint(FString::Printf(TEXT("Connected to the design application on topic '%s'"), *Options.Topic));
	return true;
}
