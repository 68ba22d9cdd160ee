// Copyright ZEV. All Rights Reserved.

// The client component against the design application's stand-in running as a process of its own.

#include "CoreMinimal.h"
#include "ChildProcess.h"
#include "RuntimeTestEngine.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"
#include "ZEVWeftaClientComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using ZevTestSupport::FChildProcess;
using ZEVWeftaRuntimeTests::FRuntimeTestEngine;

namespace
{
struct FConnectionRecorder
{
	void HandleConnectionState(bool bConnected) { States.push_back(bConnected); }
	std::vector<bool> States;
};
}

// True when the peer starts listening, false once its process is killed (nothing says goodbye),
// and true again for a peer started afterwards.
TEST(ZEVWeftaClientComponentProcessTest, TheConnectionEventFollowsThePeerProcess)
{
	const FString Topic = FRuntimeTestEngine::MakeTopic(TEXT("PeerProcess"));
	TStrongObjectPtr<UZEVWeftaClientComponent> Component(NewObject<UZEVWeftaClientComponent>(
		GetTransientPackage(), FName(TEXT("ZEVWeftaClientComponent")), RF_Transient));
	FConnectionRecorder Recorder;
	Component->OnConnectionStateChanged.AddRaw(&Recorder, &FConnectionRecorder::HandleConnectionState);
	ASSERT_TRUE(Component->Create(Topic));

	const std::vector<std::string> PeerArguments = {"--topic", std::string(TCHAR_TO_UTF8(*Topic)), "--quiet"};
	{
		FChildProcess Peer(WEFTA_PEER_PATH, PeerArguments);
		ASSERT_TRUE(Peer.IsStarted());
		ASSERT_TRUE(FRuntimeTestEngine::PumpUntil(
			[&] {
			return Recorder.States.size() == 1;
			},
			20.0))
			<< Peer.GetOutput();
		EXPECT_TRUE(Recorder.States[0]);

		Peer.Signal(SIGKILL);
		ASSERT_EQ(Peer.WaitForExit(10s), -SIGKILL);
		ASSERT_TRUE(FRuntimeTestEngine::PumpUntil(
			[&] {
			return Recorder.States.size() == 2;
			},
			20.0));
		EXPECT_FALSE(Recorder.States[1]);
	}

	FChildProcess NextPeer(WEFTA_PEER_PATH, PeerArguments);
	ASSERT_TRUE(FRuntimeTestEngine::PumpUntil(
		[&] {
		return Recorder.States.size() == 3;
		},
		20.0))
		<< NextPeer.GetOutput();
	EXPECT_TRUE(Recorder.States[2]);
	Component->Destroy();
}
