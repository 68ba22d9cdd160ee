// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Containers/Ticker.h"
#include "Templates/UniquePtr.h"
#include "WeftaTypes.h"
#include "ZEVWeftaClientComponent.generated.h"

namespace ZevWeftaCore
{
class WeftaClient;
}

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
 * Received values are copied once on the middleware's receive thread and moved into a task for
 * the game thread, which fires the event with a const reference to them. Each queued task holds
 * a weak reference to the component and the link it came from: after Destroy (or a new Create)
 * and after the component is gone, tasks still queued do nothing.
 *
 * The connection state is polled on the game thread every ConnectionPollInterval seconds from
 * the core ticker: OnConnectionStateChanged fires with true when a server starts listening and
 * with false when it went away. A link starts as not connected.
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
	friend class FZEVClientComponentDispatch;

	void RegisterClientCallbacks();
	bool PollConnection(float DeltaTime);
	/** Whether work queued for LinkId still belongs to the open link. */
	bool IsCurrentLink(uint64 LinkId) const;

	TUniquePtr<ZevWeftaCore::WeftaClient> Client;
	FTSTicker::FDelegateHandle ConnectionTicker;
	/** Changes with every Create and Destroy, so that work queued for an earlier link is recognised. */
	uint64 CurrentLinkId = 0;
	bool bConnected = false;
};
