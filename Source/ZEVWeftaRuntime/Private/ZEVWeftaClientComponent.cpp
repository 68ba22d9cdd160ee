// Copyright ZEV. All Rights Reserved.

#include "ZEVWeftaClientComponent.h"

#include "Async/Async.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "WeftaClient.h"

#include <string>

using namespace ZevWeftaCore;

const float UZEVWeftaClientComponent::ConnectionPollInterval = 0.25f;

/** Hands received values from the receive thread to the game thread. */
class FZEVClientComponentDispatch
{
public:
	/**
	 * What a receive callback needs to reach the game thread: the component, held weakly, and the
	 * link the value arrived on. Copied into every callback; resolved only on the game thread.
	 */
	struct FTarget
	{
		TWeakObjectPtr<UZEVWeftaClientComponent> Component;
		uint64 LinkId = 0;
	};

	/** Queues Fire for the game thread; it runs only while the component and its link still exist. */
	static void Queue(const FTarget& Target, TUniqueFunction<void(UZEVWeftaClientComponent&)>&& Fire)
	{
		AsyncTask(ENamedThreads::GameThread, [Target, Fire = MoveTemp(Fire)]() mutable {
			UZEVWeftaClientComponent* Component = Target.Component.Get();
			if (Component && Component->IsCurrentLink(Target.LinkId))
			{
				Fire(*Component);
			}
		});
	}
};

UZEVWeftaClientComponent::UZEVWeftaClientComponent() = default;

UZEVWeftaClientComponent::~UZEVWeftaClientComponent()
{
	Destroy();
}

bool UZEVWeftaClientComponent::Create(const FString& Topic)
{
	check(IsInGameThread());
	Destroy();
	Client = MakeUnique<WeftaClient>();
	const bool bCreated = Client->Create(std::string(TCHAR_TO_UTF8(*Topic)));
	if (!bCreated)
	{
		UE_LOG(LogTemp, Warning, TEXT("ZEVWeftaClientComponent: the Wefta link on topic '%s' could not be opened."),
			*Topic);
	}
	// The client's Create drops every callback, so they are registered after it.
	RegisterClientCallbacks();
	ConnectionTicker = FTSTicker::GetCoreTicker().AddTicker(
		FTickerDelegate::CreateUObject(this, &UZEVWeftaClientComponent::PollConnection), ConnectionPollInterval);
	return bCreated;
}

void UZEVWeftaClientComponent::Destroy()
{
	// Anything still queued for the closing link is dropped by this change.
	++CurrentLinkId;
	bConnected = false;
	FTSTicker::RemoveTicker(ConnectionTicker);
	ConnectionTicker.Reset();
	if (Client)
	{
		// Waits for a callback that is running on the receive thread; none runs afterwards.
		Client->Destroy();
		Client.Reset();
	}
}

void UZEVWeftaClientComponent::BeginDestroy()
{
	Destroy();
	Super::BeginDestroy();
}

bool UZEVWeftaClientComponent::IsCurrentLink(uint64 LinkId) const
{
	return Client.IsValid() && LinkId == CurrentLinkId;
}

void UZEVWeftaClientComponent::RegisterClientCallbacks()
{
	const FZEVClientComponentDispatch::FTarget Target{TWeakObjectPtr<UZEVWeftaClientComponent>(this), CurrentLinkId};

	// Each callback runs on the receive thread: it copies the decoded value once, into the task.
	Client->AddSurfaceMeshReceiveCallback([Target](const ObjectTypeInfo& Info, const SurfaceMesh& Mesh) {
		FZEVClientComponentDispatch::Queue(Target,
			[ObjectType = int32(Info.ObjectType), Mesh = SurfaceMesh(Mesh)](UZEVWeftaClientComponent& Component) {
			Component.OnSurfaceMeshReceived.Broadcast(ObjectType, Mesh);
		});
	});
	Client->AddJointAnimationReceiveCallback([Target](const ObjectTypeInfo& Info, const JointAnimation& Animation) {
		FZEVClientComponentDispatch::Queue(Target,
			[ObjectType = int32(Info.ObjectType), Animation = JointAnimation(Animation)](
				UZEVWeftaClientComponent& Component) {
			Component.OnJointAnimationReceived.Broadcast(ObjectType, Animation);
		});
	});
	Client->AddMeshAnimationReceiveCallback([Target](const ObjectTypeInfo& Info, const MeshAnimation& Animation) {
		FZEVClientComponentDispatch::Queue(Target,
			[ObjectType = int32(Info.ObjectType), Animation = MeshAnimation(Animation)](
				UZEVWeftaClientComponent& Component) {
			Component.OnMeshAnimationReceived.Broadcast(ObjectType, Animation);
		});
	});
	Client->AddObjectInfoReceiveCallback([Target](const SceneStatus& Status) {
		FZEVClientComponentDispatch::Queue(Target, [Status](UZEVWeftaClientComponent& Component) {
			Component.OnObjectInfoReceived.Broadcast(Status);
		});
	});
}

bool UZEVWeftaClientComponent::PollConnection(float DeltaTime)
{
	(void)DeltaTime;
	const bool bNowConnected = Client.IsValid() && Client->IsDataSendable();
	if (bNowConnected != bConnected)
	{
		bConnected = bNowConnected;
		// A handler may close the link; the ticker is then already removed.
		OnConnectionStateChanged.Broadcast(bNowConnected);
	}
	return true;
}

bool UZEVWeftaClientComponent::SendData(WeftaMessage Message)
{
	return Client.IsValid() && Client->SendData(Message);
}

bool UZEVWeftaClientComponent::SendData(WeftaMessage Message, bool bValue)
{
	return Client.IsValid() && Client->SendData(Message, bValue);
}

bool UZEVWeftaClientComponent::SendData(WeftaMessage Message, const PackingOptions& Options)
{
	return Client.IsValid() && Client->SendData(Message, Options);
}

bool UZEVWeftaClientComponent::SendData(WeftaMessage Message, const ObjectTypeInfo& Info, const PackingOptions& Options)
{
	return Client.IsValid() && Client->SendData(Message, Info, Options);
}

bool UZEVWeftaClientComponent::SendData(
	WeftaMessage Message, const ObjectTypeInfo& Info, const JointAnimation& Animation)
{
	return Client.IsValid() && Client->SendData(Message, Info, Animation);
}
