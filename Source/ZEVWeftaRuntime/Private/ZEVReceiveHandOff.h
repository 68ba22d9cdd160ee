// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UniquePtr.h"

#include <condition_variable>
#include <mutex>

namespace ZevWeftaCore
{
class WeftaClient;
}

/**
 * Lends the values that one link's client decodes on its receive thread to the game thread
 * without copying them. The core's callbacks get values that stay valid only while the callback
 * runs, so the receive thread queues the game-thread work and waits until that work has run.
 *
 * Closing the hand-off drops the work that is still queued and lets a waiting receive thread go
 * on at once, so that destroying the client (which waits for the receive thread) cannot wait for
 * the game thread. Work already running finishes first; when the link is closed from inside it,
 * the client is destroyed once that work has returned.
 *
 * One receive thread lends at a time, as the client's subscriber delivers one message at a time.
 */
class FZEVReceiveHandOff : public TSharedFromThis<FZEVReceiveHandOff, ESPMode::ThreadSafe>
{
public:
	FZEVReceiveHandOff();
	~FZEVReceiveHandOff();

	FZEVReceiveHandOff(const FZEVReceiveHandOff&) = delete;
	FZEVReceiveHandOff& operator=(const FZEVReceiveHandOff&) = delete;

	/** Receive thread: runs Use on the game thread and returns once it has, or as soon as the hand-off closes before Use began. */
	void Lend(TUniqueFunction<void()>&& Use);

	/** True while a lent value waits for the game thread to take it. */
	bool IsWaiting() const;

	/**
	 * Game thread: no lent work runs from now on, and a receive thread that waits for queued work
	 * goes on. False when lent work is running right now, that is when called from inside it.
	 */
	bool Close();

	/** Game thread, after Close returned false: Client is destroyed as soon as the running work returns. */
	void DestroyWhenReturned(TUniquePtr<ZevWeftaCore::WeftaClient>&& Client);

	/** Closes every hand-off that is open: nothing runs the game thread's queue any more (shut-down). */
	static void CloseAll();

private:
	void RunOnGameThread(TUniqueFunction<void()>& Use);

	mutable std::mutex Mutex;
	std::condition_variable ReturnedOrClosed;
	bool bClosed = false;
	/** A value is lent: its work is queued or running. */
	bool bLent = false;
	bool bInUse = false;
	TUniquePtr<ZevWeftaCore::WeftaClient> ClientToDestroy;
};
