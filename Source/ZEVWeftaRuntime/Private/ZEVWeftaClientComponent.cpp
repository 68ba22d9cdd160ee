// Copyright ZEV. All Rights Reserved.

#include "ZEVWeftaClientComponent.h"

#include "UObject/WeakObjectPtrTemplates.h"
#include "WeftaClient.h"
#include "ZEVReceiveHandOff.h"

#include <string>

using namespace ZevWeftaCore;

const float UZEVWeftaClientComponent::ConnectionPollInterval = 0.25f;

namespace
{
using FHandOffRef = TSharedRef<FZEVReceiveHandOff, ESPMode::ThreadSafe>;

/**
 * A receive callback for an object event: lends the decoded value to the game thread and fires
 * Event with it there, while the component still exists (the weak pointer is resolved on the
 * game thread only).
 */
template <typename ValueType, typename EventType>
auto LendToEvent(const FHandOffRef& HandOff, TWeakObjectPtr<UZEVWeftaClientComponent> Component,
	EventType UZEVWeftaClientComponent::*Event)
{
	return [HandOff, Component, Event](const ObjectTypeInfo& Info, const ValueType& Value) {
		HandOff->Lend([Component, Event, ObjectType = int32(Info.ObjectType), &Value] {
			if (UZEVWeftaClientComponent* Target = Component.Get())
			{
				(Target->*Event).Broadcast(ObjectType, Value);
			}
		});
	};
}
}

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
	HandOff = MakeShared<FZEVReceiveHandOff, ESPMode::ThreadSafe>();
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
	bConnected = false;
	FTSTicker::RemoveTicker(ConnectionTicker);
	ConnectionTicker.Reset();
	TUniquePtr<WeftaClient> ClosingClient = MoveTemp(Client);
	const TSharedPtr<FZEVReceiveHandOff, ESPMode::ThreadSafe> ClosingHandOff = MoveTemp(HandOff);
	// Closing the hand-off first drops what is queued and lets a waiting receive thread go on, so
	// that the client's Destroy, which waits for that thread, does not wait for this one.
	if (ClosingHandOff.IsValid() && !ClosingHandOff->Close())
	{
		// Called from one of this link's events: the receive thread waits until the event returns.
		ClosingHandOff->DestroyWhenReturned(MoveTemp(ClosingClient));
	}
	else if (ClosingClient)
	{
		ClosingClient->Destroy();
	}
}

bool UZEVWeftaClientComponent::IsReceivedValueWaiting() const
{
	return HandOff.IsValid() && HandOff->IsWaiting();
}

void UZEVWeftaClientComponent::BeginDestroy()
{
	Destroy();
	Super::BeginDestroy();
}

void UZEVWeftaClientComponent::RegisterClientCallbacks()
{
	const FHandOffRef LinkHandOff = HandOff.ToSharedRef();
	const TWeakObjectPtr<UZEVWeftaClientComponent> Component(this);
	Client->AddSurfaceMeshReceiveCallback(
		LendToEvent<SurfaceMesh>(LinkHandOff, Component, &UZEVWeftaClientComponent::OnSurfaceMeshReceived));
	Client->AddJointAnimationReceiveCallback(
		LendToEvent<JointAnimation>(LinkHandOff, Component, &UZEVWeftaClientComponent::OnJointAnimationReceived));
	Client->AddMeshAnimationReceiveCallback(
		LendToEvent<MeshAnimation>(LinkHandOff, Component, &UZEVWeftaClientComponent::OnMeshAnimationReceived));
	Client->AddObjectInfoReceiveCallback([LinkHandOff, Component](const SceneStatus& Status) {
		LinkHandOff->Lend([Component, &Status] {
			if (UZEVWeftaClientComponent* Target = Component.Get())
			{
				Target->OnObjectInfoReceived.Broadcast(Status);
			}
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
