// Copyright ZEV. All Rights Reserved.

#include "ZEVReceiveHandOff.h"

#include "Async/Async.h"
#include "WeftaClient.h"

#include <set>

namespace
{
/** Every hand-off that exists, for CloseAll. Locked before any hand-off's own mutex. */
struct FOpenHandOffs
{
	std::mutex Mutex;
	// Each hand-off inserts itself on construction and erases itself on destruction under Mutex,
	// so an entry read while Mutex is held is alive.
	std::set<FZEVReceiveHandOff*> HandOffs;
};

FOpenHandOffs& GetOpenHandOffs()
{
	// Allocated and never freed, so static destruction does not tear the registry down before a
	// late destructor or CloseAll uses it.
	static FOpenHandOffs* OpenHandOffs = new FOpenHandOffs();
	return *OpenHandOffs;
}
}

FZEVReceiveHandOff::FZEVReceiveHandOff()
{
	FOpenHandOffs& Open = GetOpenHandOffs();
	std::lock_guard<std::mutex> Lock(Open.Mutex);
	Open.HandOffs.insert(this);
}

FZEVReceiveHandOff::~FZEVReceiveHandOff()
{
	FOpenHandOffs& Open = GetOpenHandOffs();
	std::lock_guard<std::mutex> Lock(Open.Mutex);
	Open.HandOffs.erase(this);
}

void FZEVReceiveHandOff::Lend(TUniqueFunction<void()>&& Use)
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		if (bClosed)
		{
			return;
		}
		bLent = true;
	}
	// The task holds a shared reference, so the hand-off lives until the queued work has run or
	// been dropped.
	AsyncTask(ENamedThreads::GameThread, [This = AsShared(), Use = MoveTemp(Use)]() mutable {
		This->RunOnGameThread(Use);
	});
	std::unique_lock<std::mutex> Lock(Mutex);
	ReturnedOrClosed.wait(Lock, [this] {
		// Closing while Use runs still waits here, because the lent value must stay valid until
		// Use returns.
		return !bLent || (bClosed && !bInUse);
	});
	// Cleared for the closed case, so a task still queued finds nothing lent and returns without
	// calling Use.
	bLent = false;
}

void FZEVReceiveHandOff::RunOnGameThread(TUniqueFunction<void()>& Use)
{
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		if (bClosed || !bLent)
		{
			// The receive thread has gone on: the value it lent may be gone too.
			return;
		}
		bInUse = true;
	}
	Use();
	TUniquePtr<ZevWeftaCore::WeftaClient> Client;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		bInUse = false;
		bLent = false;
		Client = MoveTemp(ClientToDestroy);
	}
	ReturnedOrClosed.notify_all();
	// Destroying the client waits for its receive thread, which has been let go just above.
	Client.Reset();
}

bool FZEVReceiveHandOff::IsWaiting() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return bLent && !bInUse && !bClosed;
}

bool FZEVReceiveHandOff::Close()
{
	bool bNowInUse = false;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		bClosed = true;
		bNowInUse = bInUse;
	}
	ReturnedOrClosed.notify_all();
	// True means no work is running, so the caller may destroy the client at once.
	return !bNowInUse;
}

void FZEVReceiveHandOff::DestroyWhenReturned(TUniquePtr<ZevWeftaCore::WeftaClient>&& Client)
{
	TUniquePtr<ZevWeftaCore::WeftaClient> Now;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		if (bInUse)
		{
			check(!ClientToDestroy.IsValid());
			ClientToDestroy = MoveTemp(Client);
			return;
		}
		Now = MoveTemp(Client);
	}
	Now.Reset();
}

void FZEVReceiveHandOff::CloseAll()
{
	FOpenHandOffs& Open = GetOpenHandOffs();
	// Held across every Close, which takes each hand-off's own mutex: the registry lock is always
	// taken first.
	std::lock_guard<std::mutex> Lock(Open.Mutex);
	for (FZEVReceiveHandOff* HandOff : Open.HandOffs)
	{
		HandOff->Close();
	}
}
