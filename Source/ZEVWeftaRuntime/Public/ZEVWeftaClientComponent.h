// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Containers/Ticker.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"
#include "WeftaTypes.h"
#include "ZEVWeftaClientComponent.generated.h"

namespace ZevWeftaCore
{
class WeftaClient;
}
class FZEVReceiveHandOff;

/** A surface mesh arrived: its object type (a WeftaObjectType value) and the mesh. */
DECLARE_MULTICAST_DELEGATE_TwoParams(FZEVOnSurfaceMeshReceived, int32, const ZevWeftaCore::SurfaceMesh&);
/** A joint animation arrived: its object type (a WeftaObjectType value) and the animation. */
DECLARE_MULTICAST_DELEGATE_TwoParams(FZEVOnJointAnimationReceived, int32, const ZevWeftaCore::JointAnimation&);
/** A mesh animation arrived: its object type (a WeftaObjectType value) and the animation. */
DECLARE_MULTICAST_DELEGATE_TwoParams(FZEVOnMeshAnimationReceived, int32, const ZevWeftaCore::MeshAnimation&);
/** The scene status arrived. */
DECLARE_MULTICAST_DELEGATE_OneParam(FZEVOnObjectInfoReceived, const ZevWeftaCore::SceneStatus&);
/** The design application started (true) or stopped (false) listening. */
DECLARE_MULTICAST_DELEGATE_OneParam(FZEVOnConnectionStateChanged, bool);

/**
 * The editor's end of the Wefta link as an engine component: it owns the transport core's client,
 * forwards requests to it and fires its events on the game thread.
 *
 * Received values are not copied: the receive thread lends each decoded value to the game thread,
 * which fires the event with a const reference to it, and waits meanwhile (the core's value is
 * valid only during its callback). Handlers must therefore keep what they need of a value, not a
 * reference to it. Destroy, a new Create and the component's destruction drop what is still
 * queued and let a waiting receive thread go on: nothing fires afterwards, also nothing that was
 * already on its way.
 *
 * The connection state is polled on the game thread every ConnectionPollInterval seconds of the
 * application's clock, from the core ticker: OnConnectionStateChanged fires with true when a
 * server starts listening and with false when it went away. A link starts as not connected.
 *
 * Create, Destroy and binding to the events belong to the game thread.
 */
UCLASS(ClassGroup = (ZEVWefta))
class ZEVWEFTARUNTIME_API UZEVWeftaClientComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UZEVWeftaClientComponent();
	virtual ~UZEVWeftaClientComponent() override;

	/** Opens the link on the base topic (an earlier link is closed first). False when the transport could not be opened. */
	bool Create(const FString& Topic);
	/** Closes the link. No event fires afterwards, also none that was already on its way. */
	void Destroy();

	/** True while a received value waits for the game thread to fire its event. */
	bool IsReceivedValueWaiting() const;

	// Requests to the design application; false when nothing was sent (no link, nobody listening).
	bool SendData(ZevWeftaCore::WeftaMessage Message);
	bool SendData(ZevWeftaCore::WeftaMessage Message, bool bValue);
	bool SendData(ZevWeftaCore::WeftaMessage Message, const ZevWeftaCore::PackingOptions& Options);
	bool SendData(ZevWeftaCore::WeftaMessage Message, const ZevWeftaCore::ObjectTypeInfo& Info,
		const ZevWeftaCore::PackingOptions& Options);
	bool SendData(ZevWeftaCore::WeftaMessage Message, const ZevWeftaCore::ObjectTypeInfo& Info,
		const ZevWeftaCore::JointAnimation& Animation);
	// A string literal would otherwise be sent as the bool true.
	bool SendData(ZevWeftaCore::WeftaMessage Message, const char* Text) = delete;
	bool SendData(ZevWeftaCore::WeftaMessage Message, const TCHAR* Text) = delete;

	FZEVOnSurfaceMeshReceived OnSurfaceMeshReceived;
	FZEVOnJointAnimationReceived OnJointAnimationReceived;
	FZEVOnMeshAnimationReceived OnMeshAnimationReceived;
	FZEVOnObjectInfoReceived OnObjectInfoReceived;
	FZEVOnConnectionStateChanged OnConnectionStateChanged;

	/** Seconds between two looks at whether a server listens. */
	static const float ConnectionPollInterval;

	virtual void BeginDestroy() override;

private:
	void RegisterClientCallbacks();
	bool PollConnection(float DeltaTime);

	TUniquePtr<ZevWeftaCore::WeftaClient> Client;
	/** Carries the open link's received values to the game thread; a new one for every link. */
	TSharedPtr<FZEVReceiveHandOff, ESPMode::ThreadSafe> HandOff;
	FTSTicker::FDelegateHandle ConnectionTicker;
	bool bConnected = false;
};
