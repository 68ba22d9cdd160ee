// Copyright ZEV. All Rights Reserved.

#include "ConnectAction.h"

#include "EditorHostOutput.h"
#include "EditorHostSession.h"

#include <cstdlib>

#include <unistd.h>

namespace
{
/**
 * Where the middleware's endpoints meet, by the middleware's own rule: the folder named by
 * ZEV_ECAL_RENDEZVOUS_DIR when that is absolute, else one per user under /tmp. A design
 * application the host cannot see is most often one that uses another folder.
 */
FString GetRendezvousFolder()
{
	const char* Named = std::getenv("ZEV_ECAL_RENDEZVOUS_DIR");
	if (Named != nullptr && Named[0] == '/')
	{
		return UTF8_TO_TCHAR(Named);
	}
	return FString::Printf(TEXT("/tmp/zevwefta-ecal-%u"), unsigned(::geteuid()));
}
}

bool FConnectAction::Run(FEditorHostSession& Session)
{
	const FEditorHostOptions& Options = Session.GetOptions();
	FEditorHostLink& Link = Session.GetLink();
	if (!Link.Open(Options.Topic))
	{
		HostError(FString::Printf(TEXT("the Wefta link on topic '%s' could not be opened"), *Options.Topic));
		return false;
	}
	HostPrint(FString::Printf(TEXT("Waiting for the design application on topic '%s' (at most %g s)"), *Options.Topic,
		Options.TimeoutSeconds));
	const EEditorHostWait Wait = Session.RunUntil(
		[&Link] {
		return Link.IsConnected();
		},
		Options.TimeoutSeconds);
	if (Wait == EEditorHostWait::TimedOut)
	{
		HostError(FString::Printf(TEXT("no design application listens on topic '%s' after %g s (looked in the "
									   "rendezvous folder %s)"),
			*Options.Topic, Options.TimeoutSeconds, *GetRendezvousFolder()));
	}
	if (Wait != EEditorHostWait::Done)
	{
		return false;
	}
	HostPrint(FString::Printf(TEXT("Connected to the design application on topic '%s'"), *Options.Topic));
	return true;
}
