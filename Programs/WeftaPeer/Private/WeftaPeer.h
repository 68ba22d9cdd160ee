// Copyright ZEV. All Rights Reserved.

#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <ostream>
#include <string>

#include "PeerOptions.h"
#include "WeftaSampleScene.h"
#include "WeftaServer.h"

/**
 * The design application's end of the link, serving the sample scene. Requests arrive on the
 * middleware's thread and are queued; the thread that calls Run answers them in order, so sends
 * never run on the receive thread. Each answer is built when it is asked for and released once
 * sent, so the peer holds one answer at a time however large the scene.
 */
class FWeftaPeer
{
public:
	FWeftaPeer(const FPeerOptions& InOptions, std::ostream& InLog);
	~FWeftaPeer();

	FWeftaPeer(const FWeftaPeer&) = delete;
	FWeftaPeer& operator=(const FWeftaPeer&) = delete;

	/** Opens the link and registers the callbacks. */
	bool Start();

	/** Answers requests until StopRequested is set or the request limit is reached; returns the exit code. */
	int Run(const std::atomic<bool>& bStopRequested);

private:
	enum class ERequestKind
	{
		Object,
		SceneStatus,
		/** Needs no answer; only logged. */
		Notice
	};

	struct FRequest
	{
		ERequestKind Kind = ERequestKind::Notice;
		ZevWeftaCore::ObjectTypeInfo Info;
		ZevWeftaCore::PackingOptions Packing;
		std::string Notice;
	};

	void RegisterCallbacks();
	void Enqueue(FRequest Request);
	void Handle(const FRequest& Request);
	void AnswerObject(const ZevWeftaCore::ObjectTypeInfo& Info, const ZevWeftaCore::PackingOptions& Packing);
	/** Builds the answer, sends it; false when the scene has no such data. What describes what was sent. */
	bool BuildAndSend(const ZevWeftaCore::ObjectTypeInfo& Info, bool& bOutSent, std::string& OutWhat);
	void AnswerSceneStatus();
	/** A reply needs a listening client; a client that just connected may still be attaching its subscriber. */
	bool WaitUntilSendable();
	void WaitForClientToLeave(const std::atomic<bool>& bStopRequested);
	void Log(const std::string& Line);

	FPeerOptions Options;
	std::ostream& LogStream;
	ZevWeftaCore::WeftaServer Server;

	/** Requests for the garment's surface mesh answered so far. */
	int64_t GarmentRequests = 0;

	std::mutex QueueMutex;
	std::condition_variable QueueChanged;
	std::deque<FRequest> Queue;
};
