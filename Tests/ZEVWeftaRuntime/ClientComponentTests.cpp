// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"
#include "RuntimeTestEngine.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "WeftaClient.h"
#include "WeftaSampleScene.h"
#include "WeftaServer.h"
#include "ZEVWeftaClientComponent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

using namespace ZevWeftaCore;
using ZEVWeftaRuntimeTests::FRuntimeTestEngine;

namespace
{
const ZevWeftaSample::FSampleScene& SampleScene()
{
	static const ZevWeftaSample::FSampleScene Scene;
	return Scene;
}

UZEVWeftaClientComponent* NewClientComponent(const TCHAR* Name = TEXT("ZEVWeftaClientComponent"))
{
	return NewObject<UZEVWeftaClientComponent>(GetTransientPackage(), FName(Name), RF_Transient);
}

/** Records every event of a component, as the editor window's raw handlers would, and where it ran. */
struct FEventRecorder
{
	explicit FEventRecorder(UZEVWeftaClientComponent* Component)
	{
		Component->OnSurfaceMeshReceived.AddRaw(this, &FEventRecorder::HandleSurfaceMesh);
		Component->OnJointAnimationReceived.AddRaw(this, &FEventRecorder::HandleJointAnimation);
		Component->OnMeshAnimationReceived.AddRaw(this, &FEventRecorder::HandleMeshAnimation);
		Component->OnObjectInfoReceived.AddRaw(this, &FEventRecorder::HandleObjectInfo);
		Component->OnConnectionStateChanged.AddRaw(this, &FEventRecorder::HandleConnectionState);
	}

	void HandleSurfaceMesh(int32 ObjectType, const SurfaceMesh& Mesh)
	{
		Note();
		SurfaceMeshes.push_back({ObjectType, Mesh});
	}
	void HandleJointAnimation(int32 ObjectType, const JointAnimation& Animation)
	{
		Note();
		JointAnimations.push_back({ObjectType, Animation});
	}
	void HandleMeshAnimation(int32 ObjectType, const MeshAnimation& Animation)
	{
		Note();
		MeshAnimations.push_back({ObjectType, Animation});
	}
	void HandleObjectInfo(const SceneStatus& Status)
	{
		Note();
		Statuses.push_back(Status);
	}
	void HandleConnectionState(bool bConnected)
	{
		Note();
		ConnectionStates.push_back(bConnected);
	}

	int32 EventCount() const
	{
		return int32(SurfaceMeshes.size() + JointAnimations.size() + MeshAnimations.size() + Statuses.size());
	}

	std::vector<std::pair<int32, SurfaceMesh>> SurfaceMeshes;
	std::vector<std::pair<int32, JointAnimation>> JointAnimations;
	std::vector<std::pair<int32, MeshAnimation>> MeshAnimations;
	std::vector<SceneStatus> Statuses;
	std::vector<bool> ConnectionStates;
	int32 EventsOffGameThread = 0;

private:
	void Note()
	{
		if (!IsInGameThread())
		{
			++EventsOffGameThread;
		}
	}
};

/** The design application's end, in the test process; its callbacks run on the receive thread. */
class FTestServer
{
public:
	explicit FTestServer(const FString& Topic)
	{
		EXPECT_TRUE(Server.Create(std::string(TCHAR_TO_UTF8(*Topic))));
		Server.AddUpdateSceneCallback([this](const ObjectTypeInfo& Info, const PackingOptions& Options) {
			Record("UpdateScene " + std::to_string(int(Info.ObjectType)) + "/" + std::to_string(int(Info.DataType)) +
				" weld " + std::to_string(Options.bWeld) + " unified " + std::to_string(Options.bUnifiedMaterial));
		});
		Server.AddUpdateSceneStatusCallback([this] {
			Record("UpdateSceneStatus");
		});
		Server.AddWeftaCallback([this](bool bValue) {
			Record("Wefta " + std::to_string(bValue));
		});
		Server.AddJointAnimationReceiveCallback([this](const ObjectTypeInfo& Info, const JointAnimation& Animation) {
			Record("JointAnimation " + std::to_string(int(Info.ObjectType)) + " frames " +
				std::to_string(Animation.Frames.size()));
		});
	}

	std::vector<std::string> Requests() const
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		return ReceivedRequests;
	}

	WeftaServer Server;

private:
	void Record(std::string Request)
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		ReceivedRequests.push_back(std::move(Request));
	}

	mutable std::mutex Mutex;
	std::vector<std::string> ReceivedRequests;
};

/** A component with an open link, kept from the collector while the test runs. */
struct FLinkedComponent
{
	explicit FLinkedComponent(const FString& Topic, const TCHAR* Name = TEXT("ZEVWeftaClientComponent"))
		: Component(NewClientComponent(Name))
		, Recorder(Component.Get())
	{
		EXPECT_TRUE(Component->Create(Topic));
	}
	~FLinkedComponent()
	{
		if (Component)
		{
			Component->Destroy();
		}
	}

	TStrongObjectPtr<UZEVWeftaClientComponent> Component;
	FEventRecorder Recorder;
};
}

// Every kind of message the design application sends arrives as its event, on the game thread,
// with the values that were sent.
TEST(ZEVWeftaClientComponentTest, EventsArriveOnTheGameThreadWithTheSentValues)
{
	const FString Topic = FRuntimeTestEngine::MakeTopic(TEXT("Events"));
	FLinkedComponent Linked(Topic);
	FTestServer Server(Topic);
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return Server.Server.IsDataSendable();
	}));

	const ZevWeftaSample::FSampleScene& Scene = SampleScene();
	ASSERT_TRUE(Server.Server.SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, Scene.Garment));
	ASSERT_TRUE(Server.Server.SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData}, Scene.AvatarJointAnimation));
	ASSERT_TRUE(Server.Server.SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::MeshAnimationData}, Scene.AvatarAnimation));
	ASSERT_TRUE(Server.Server.SendData(WeftaMessage::SceneStatusUpdate, Scene.Status));

	const FEventRecorder& Recorder = Linked.Recorder;
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return Recorder.EventCount() == 4;
	})) << "events so far: "
		<< Recorder.EventCount();
	EXPECT_EQ(Recorder.EventsOffGameThread, 0);
	ASSERT_EQ(Recorder.SurfaceMeshes.size(), 1u);
	EXPECT_EQ(Recorder.SurfaceMeshes[0].first, int32(WeftaObjectType::Garment));
	EXPECT_TRUE(Recorder.SurfaceMeshes[0].second == Scene.Garment);
	ASSERT_EQ(Recorder.JointAnimations.size(), 1u);
	EXPECT_EQ(Recorder.JointAnimations[0].first, int32(WeftaObjectType::Avatar));
	EXPECT_TRUE(Recorder.JointAnimations[0].second == Scene.AvatarJointAnimation);
	ASSERT_EQ(Recorder.MeshAnimations.size(), 1u);
	EXPECT_EQ(Recorder.MeshAnimations[0].first, int32(WeftaObjectType::Avatar));
	EXPECT_TRUE(Recorder.MeshAnimations[0].second == Scene.AvatarAnimation);
	ASSERT_EQ(Recorder.Statuses.size(), 1u);
	EXPECT_EQ(Recorder.Statuses[0], Scene.Status);

	// An empty surface mesh (the type is now empty) is news too.
	ASSERT_TRUE(Server.Server.SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Prop, WeftaDataType::SurfaceMeshData}, SurfaceMesh()));
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return Recorder.SurfaceMeshes.size() == 2;
	}));
	EXPECT_EQ(Recorder.SurfaceMeshes[1].first, int32(WeftaObjectType::Prop));
	EXPECT_TRUE(Recorder.SurfaceMeshes[1].second.Surfaces.empty());
}

// The five requests reach the design application as the client's forms of them.
TEST(ZEVWeftaClientComponentTest, RequestsReachTheDesignApplication)
{
	const FString Topic = FRuntimeTestEngine::MakeTopic(TEXT("Requests"));
	FLinkedComponent Linked(Topic);
	UZEVWeftaClientComponent* Component = Linked.Component.Get();
	EXPECT_FALSE(Component->SendData(WeftaMessage::SceneStatusUpdate)) << "nobody listens yet";

	FTestServer Server(Topic);
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return !Linked.Recorder.ConnectionStates.empty();
	}));
	EXPECT_TRUE(Component->SendData(WeftaMessage::WeftaState, true));
	EXPECT_TRUE(Component->SendData(WeftaMessage::UpdateAll, PackingOptions{true, false}));
	EXPECT_TRUE(Component->SendData(WeftaMessage::ObjectData,
		ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData}, PackingOptions{false, true}));
	EXPECT_TRUE(Component->SendData(WeftaMessage::SceneStatusUpdate));
	EXPECT_TRUE(Component->SendData(WeftaMessage::ExportJointAnimation,
		ObjectTypeInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData},
		SampleScene().AvatarJointAnimation));

	const std::vector<std::string> Expected = {
		"Wefta 1",
		"UpdateScene 2/2 weld 1 unified 0",
		"UpdateScene 4/2 weld 1 unified 0",
		"UpdateScene 2/0 weld 0 unified 1",
		"UpdateSceneStatus",
		"JointAnimation 4 frames " + std::to_string(SampleScene().AvatarJointAnimation.Frames.size()),
	};
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return Server.Requests().size() >= Expected.size();
	}));
	EXPECT_EQ(Server.Requests(), Expected);
}

// The connection event follows whether a server listens: true when one starts, false when it goes.
TEST(ZEVWeftaClientComponentTest, TheConnectionEventFollowsTheServer)
{
	const FString Topic = FRuntimeTestEngine::MakeTopic(TEXT("Connection"));
	FLinkedComponent Linked(Topic);
	const std::vector<bool>& States = Linked.Recorder.ConnectionStates;
	FRuntimeTestEngine::PumpFor(4 * UZEVWeftaClientComponent::ConnectionPollInterval);
	EXPECT_TRUE(States.empty()) << "a link starts as not connected and says nothing until that changes";

	{
		FTestServer Server(Topic);
		ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
			return States.size() == 1;
		}));
		EXPECT_TRUE(States[0]);
	}
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return States.size() == 2;
	}));
	EXPECT_FALSE(States[1]);
	EXPECT_EQ(Linked.Recorder.EventsOffGameThread, 0);

	// Closing the link says nothing more.
	FTestServer Again(Topic);
	Linked.Component->Destroy();
	FRuntimeTestEngine::PumpFor(4 * UZEVWeftaClientComponent::ConnectionPollInterval);
	EXPECT_EQ(States.size(), 2u);
}

// Work already queued for the game thread is dropped when the link it came from is closed,
// replaced or the component is collected. A second component on the same topic shows that the
// message did arrive.
TEST(ZEVWeftaClientComponentTest, NothingFiresForALinkThatIsGone)
{
	struct FCase
	{
		const char* Name;
		std::function<void(UZEVWeftaClientComponent*, const FString&)> EndLink;
	};
	const FCase Cases[] =
		{
			{"Destroy",
				[](UZEVWeftaClientComponent* Component, const FString&) {
		Component->Destroy();
		EXPECT_FALSE(Component->SendData(WeftaMessage::SceneStatusUpdate));
			 }},
			{"Create again",
				[](UZEVWeftaClientComponent* Component, const FString& Topic) {
		EXPECT_TRUE(Component->Create(Topic));
			 }},
				{"collected",
					[](UZEVWeftaClientComponent*, const FString&) {
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
				 }},
		};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Topic = FRuntimeTestEngine::MakeTopic(TEXT("Gone"));
		FLinkedComponent Control(Topic, TEXT("ControlComponent"));
		// Held only by this raw pointer, so that the collector may take it.
		UZEVWeftaClientComponent* Ending = NewClientComponent(TEXT("EndingComponent"));
		const TWeakObjectPtr<UZEVWeftaClientComponent> WeakEnding(Ending);
		FEventRecorder EndingRecorder(Ending);
		ASSERT_TRUE(Ending->Create(Topic));

		// A plain client on the topic tells when the message has reached this process.
		std::atomic<int32> ProbeReceived = 0;
		WeftaClient Probe;
		ASSERT_TRUE(Probe.Create(std::string(TCHAR_TO_UTF8(*Topic))));
		Probe.AddObjectInfoReceiveCallback([&ProbeReceived](const SceneStatus&) {
			++ProbeReceived;
		});

		FTestServer Server(Topic);
		// Until all three subscribers are connected, a probe status may reach only some of them.
		ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
			Server.Server.SendData(WeftaMessage::SceneStatusUpdate, SceneStatus());
			return !Control.Recorder.Statuses.empty() && !EndingRecorder.Statuses.empty();
		}));
		FRuntimeTestEngine::PumpFor(0.3);
		const size_t ControlBefore = Control.Recorder.SurfaceMeshes.size();

		ASSERT_TRUE(Server.Server.SendData(WeftaMessage::ObjectData,
			ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, SampleScene().Garment));
		SceneStatus Marker;
		Marker.FrameCount = 4242;
		const int32 ProbeBefore = ProbeReceived;
		ASSERT_TRUE(Server.Server.SendData(WeftaMessage::SceneStatusUpdate, Marker));
		// Without ticking: the events stay queued. The margin covers the other subscribers' threads.
		const double Deadline = FPlatformTime::Seconds() + 10.0;
		while (ProbeReceived == ProbeBefore && FPlatformTime::Seconds() < Deadline)
		{
			FPlatformProcess::Sleep(0.005f);
		}
		ASSERT_GT(ProbeReceived, ProbeBefore);
		FPlatformProcess::Sleep(0.3f);

		const int32 EndingEventsBefore = EndingRecorder.EventCount();
		Case.EndLink(Ending, Topic);
		ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
			return Control.Recorder.SurfaceMeshes.size() > ControlBefore && !Control.Recorder.Statuses.empty() &&
				Control.Recorder.Statuses.back().FrameCount == 4242;
		}));
		FRuntimeTestEngine::PumpFor(0.2);
		EXPECT_EQ(EndingRecorder.EventCount(), EndingEventsBefore);
		Probe.Destroy();
		if (UZEVWeftaClientComponent* Remaining = WeakEnding.Get())
		{
			Remaining->Destroy();
		}
	}
}
