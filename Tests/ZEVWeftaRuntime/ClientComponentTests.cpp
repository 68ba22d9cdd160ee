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
#include "ZEVWeftaRuntimeModule.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <ostream>
#include <thread>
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
// Polls run on the application's clock, which the test drives.
TEST(ZEVWeftaClientComponentTest, TheConnectionEventFollowsTheServer)
{
	const FString Topic = FRuntimeTestEngine::MakeTopic(TEXT("Connection"));
	FLinkedComponent Linked(Topic);
	const std::vector<bool>& States = Linked.Recorder.ConnectionStates;
	FRuntimeTestEngine::AdvanceClock(4 * UZEVWeftaClientComponent::ConnectionPollInterval);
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

	// Closing a connected link says nothing more, not even that the server is gone.
	FTestServer Again(Topic);
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return States.size() == 3;
	}));
	EXPECT_TRUE(States[2]);
	Linked.Component->Destroy();
	FRuntimeTestEngine::AdvanceClock(4 * UZEVWeftaClientComponent::ConnectionPollInterval);
	EXPECT_EQ(States.size(), 3u);
	EXPECT_EQ(Linked.Recorder.EventsOffGameThread, 0);
}

namespace
{
/** Ends the process with a message when a call does not return in time, rather than hanging the test run. */
class FHangWatchdog
{
public:
	explicit FHangWatchdog(const char* InWhat, std::chrono::seconds Bound = std::chrono::seconds(60))
		: What(InWhat)
		, Thread([this, Bound] {
			std::unique_lock<std::mutex> Lock(Mutex);
			if (!Disarmed.wait_for(Lock, Bound, [this] {
					return bDisarmed;
				}))
			{
				std::fprintf(stderr, "%s did not return: it waits for a thread that waits for it\n", What);
				std::abort();
			}
		})
	{
	}
	~FHangWatchdog()
	{
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			bDisarmed = true;
		}
		Disarmed.notify_all();
		Thread.join();
	}

private:
	const char* What;
	std::mutex Mutex;
	std::condition_variable Disarmed;
	bool bDisarmed = false;
	std::thread Thread;
};

/**
 * A server and two linked components on one topic, the second held only by a raw pointer so that
 * the collector may take it. The first one shows that a message did arrive.
 */
struct FTwoComponents
{
	explicit FTwoComponents(const TCHAR* Purpose)
		: Topic(FRuntimeTestEngine::MakeTopic(Purpose))
		, Control(Topic, TEXT("ControlComponent"))
		, Ending(NewClientComponent(TEXT("EndingComponent")))
		, WeakEnding(Ending)
		, EndingRecorder(Ending)
		, Server(Topic)
	{
		EXPECT_TRUE(Ending->Create(Topic));
	}
	~FTwoComponents()
	{
		if (UZEVWeftaClientComponent* Remaining = WeakEnding.Get())
		{
			Remaining->Destroy();
		}
	}

	/** Until both components are subscribed, a status may reach only one; then lets everything sent so far arrive. */
	bool Connect()
	{
		const bool bBothReached = FRuntimeTestEngine::PumpUntil([&] {
			Server.Server.SendData(WeftaMessage::SceneStatusUpdate, SceneStatus());
			return !Control.Recorder.Statuses.empty() && !EndingRecorder.Statuses.empty();
		});
		SceneStatus Marker;
		Marker.FrameCount = 4242;
		return bBothReached && Server.Server.SendData(WeftaMessage::SceneStatusUpdate, Marker) &&
			FRuntimeTestEngine::PumpUntil([&] {
				return Control.Recorder.Statuses.back().FrameCount == 4242 &&
					EndingRecorder.Statuses.back().FrameCount == 4242;
			});
	}

	/** Sends the garment and waits, without ticking, until both receive threads have lent it to the game thread. */
	bool SendGarmentAndWaitForTheHandOffs()
	{
		return Server.Server.SendData(WeftaMessage::ObjectData,
				   ObjectTypeInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData}, SampleScene().Garment) &&
			FRuntimeTestEngine::WaitUntil([&] {
				return Control.Component->IsReceivedValueWaiting() && Ending->IsReceivedValueWaiting();
			});
	}

	const FString Topic;
	FLinkedComponent Control;
	UZEVWeftaClientComponent* Ending;
	const TWeakObjectPtr<UZEVWeftaClientComponent> WeakEnding;
	FEventRecorder EndingRecorder;
	FTestServer Server;
};

struct FLinkEnd
{
	const char* Name;
	std::function<void(FTwoComponents&)> End;
};

void PrintTo(const FLinkEnd& LinkEnd, std::ostream* Stream)
{
	*Stream << LinkEnd.Name;
}

class ZEVWeftaClientComponentHandOffTest : public ::testing::TestWithParam<FLinkEnd>
{
};
}

// A received value waits for the game thread, its receive thread held. Ending the link then
// returns at once (the receive thread is let go before the client waits for it), and nothing fires
// for the ended link, while the other component's event still arrives with the value.
TEST_P(ZEVWeftaClientComponentHandOffTest, EndingTheLinkWhileAValueWaitsFiresNothing)
{
	FTwoComponents Link(TEXT("HandOff"));
	ASSERT_TRUE(Link.Connect());
	const int32 EndingEventsBefore = Link.EndingRecorder.EventCount();
	ASSERT_TRUE(Link.SendGarmentAndWaitForTheHandOffs());

	{
		FHangWatchdog Watchdog(GetParam().Name);
		GetParam().End(Link);
	}
	EXPECT_TRUE(Link.Control.Component->IsReceivedValueWaiting()) << "the other link is untouched";
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return !Link.Control.Recorder.SurfaceMeshes.empty();
	}));
	EXPECT_TRUE(Link.Control.Recorder.SurfaceMeshes.back().second == SampleScene().Garment);
	FRuntimeTestEngine::AdvanceClock(1.0);
	EXPECT_EQ(Link.EndingRecorder.EventCount(), EndingEventsBefore);
}

namespace
{
void DestroyTheLink(FTwoComponents& Link)
{
	Link.Ending->Destroy();
	EXPECT_FALSE(Link.Ending->SendData(WeftaMessage::SceneStatusUpdate));
}

void CreateTheLinkAgain(FTwoComponents& Link)
{
	EXPECT_TRUE(Link.Ending->Create(Link.Topic));
	EXPECT_FALSE(Link.Ending->IsReceivedValueWaiting());
}

void CollectTheComponent(FTwoComponents& Link)
{
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	EXPECT_FALSE(Link.WeakEnding.IsValid()) << "nothing else holds the component";
}

const FLinkEnd LinkEnds[] = {
	{"Destroy", &DestroyTheLink},
	{"CreateAgain", &CreateTheLinkAgain},
	{"Collected", &CollectTheComponent},
};

std::string LinkEndName(const ::testing::TestParamInfo<FLinkEnd>& Info)
{
	return Info.param.Name;
}
}

INSTANTIATE_TEST_SUITE_P(
	HowTheLinkEnds, ZEVWeftaClientComponentHandOffTest, ::testing::ValuesIn(LinkEnds), LinkEndName);

// A handler may close the link of the event it handles: the value stays valid until the handler
// returns, the client goes once it has (its receive thread waits for the handler), and nothing
// fires afterwards.
TEST(ZEVWeftaClientComponentTest, AHandlerMayCloseItsOwnLink)
{
	FTwoComponents Link(TEXT("CloseFromHandler"));
	ASSERT_TRUE(Link.Connect());
	int32 Handled = 0;
	bool bValueIntactAfterDestroy = false;
	Link.Ending->OnSurfaceMeshReceived.AddLambda([&](int32, const SurfaceMesh& Mesh) {
		++Handled;
		FHangWatchdog Watchdog("Destroy from a handler");
		Link.Ending->Destroy();
		bValueIntactAfterDestroy = Mesh == SampleScene().Garment;
	});
	const size_t RecordedBefore = Link.EndingRecorder.SurfaceMeshes.size();
	ASSERT_TRUE(Link.SendGarmentAndWaitForTheHandOffs());
	ASSERT_TRUE(Link.Server.Server.SendData(WeftaMessage::SceneStatusUpdate, SceneStatus()));
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return Handled == 1 && !Link.Control.Recorder.SurfaceMeshes.empty();
	}));
	EXPECT_TRUE(bValueIntactAfterDestroy);
	// The recorder was bound first, so it saw the garment; nothing after it.
	EXPECT_EQ(Link.EndingRecorder.SurfaceMeshes.size(), RecordedBefore + 1);
	const int32 EndingEvents = Link.EndingRecorder.EventCount();
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil([&] {
		return Link.Control.Recorder.Statuses.size() >= 2 && Link.Control.Recorder.Statuses.back().FrameCount == 0;
	}));
	FRuntimeTestEngine::AdvanceClock(1.0);
	EXPECT_EQ(Link.EndingRecorder.EventCount(), EndingEvents);
	EXPECT_EQ(Handled, 1);
}

// At shut-down the game thread runs no more queued work: the runtime module lets every receive
// thread that waits for it go on, so that the middleware's shut-down does not wait for them.
TEST(ZEVWeftaClientComponentTest, ModuleShutDownLetsWaitingReceiveThreadsGo)
{
	FTwoComponents Link(TEXT("ShutDown"));
	ASSERT_TRUE(Link.Connect());
	const int32 ControlEventsBefore = Link.Control.Recorder.EventCount();
	const int32 EndingEventsBefore = Link.EndingRecorder.EventCount();
	ASSERT_TRUE(Link.SendGarmentAndWaitForTheHandOffs());

	FModuleManager::GetModuleChecked<FZEVWeftaRuntimeModule>(TEXT("ZEVWeftaRuntime")).ShutdownModule();
	EXPECT_FALSE(Link.Control.Component->IsReceivedValueWaiting());
	EXPECT_FALSE(Link.Ending->IsReceivedValueWaiting());
	FRuntimeTestEngine::AdvanceClock(1.0);
	EXPECT_EQ(Link.Control.Recorder.EventCount(), ControlEventsBefore);
	EXPECT_EQ(Link.EndingRecorder.EventCount(), EndingEventsBefore);
	{
		FHangWatchdog Watchdog("Destroy after the shut-down");
		Link.Ending->Destroy();
		Link.Control.Component->Destroy();
	}
}
