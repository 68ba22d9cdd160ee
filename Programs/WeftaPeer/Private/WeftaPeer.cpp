// Copyright ZEV. All Rights Reserved.

#include "WeftaPeer.h"

#include <chrono>
#include <new>
#include <optional>
#include <sstream>
#include <thread>

#include <malloc.h>

#include "PeerDescriptions.h"
#include "PeerMemory.h"

using namespace ZevWeftaCore;

namespace
{
// Run waits on the queue for at most this long at a time, so a stop request is seen within about
// 100 ms even when no requests arrive.
constexpr std::chrono::milliseconds StopPollInterval(100);

// An answer's large blocks, once freed, may stay with the allocator; hand them back so that the
// memory the peer holds between requests is what it needs, not the largest answer so far.
void ReleaseFreedMemory()
{
	::malloc_trim(0);
}

// A reply waits this long for a client to become sendable before it is dropped.
constexpr std::chrono::seconds ClientAttachTimeout(5);
// This is the upper bound on waiting for the client to leave once the request limit has been
// reached.
constexpr std::chrono::seconds ClientLeaveTimeout(10);
} // namespace

// Options are copied, but the log stream is only referenced, so it must outlive the peer.
FWeftaPeer::FWeftaPeer(const FPeerOptions& InOptions, std::ostream& InLog)
	: Options(InOptions)
	, LogStream(InLog)
{
}

FWeftaPeer::~FWeftaPeer()
{
	Server.Destroy();
}

bool FWeftaPeer::Start()
{
	// If the link cannot be created, no callbacks are registered and Run is never reached.
	if (!Server.Create(Options.Topic))
	{
		LogStream << "WeftaPeer: could not open the link on topic '" << Options.Topic << "'" << std::endl;
		return false;
	}
	// Registration happens only once the server exists. The callbacks capture this, which is one
	// reason the peer cannot be copied.
	RegisterCallbacks();
	Log("Serving the sample scene on topic '" + Options.Topic + "' (scale " + std::to_string(Options.Scale) + ")");
	if (!Options.bQuiet)
	{
		// Built one at a time and let go at once: the peer holds no answer before it is asked.
		Log("  Garment: " + DescribeMesh(ZevWeftaSample::BuildSampleGarment(Options.Scale)));
		Log("  Avatar: " + DescribeMesh(ZevWeftaSample::BuildSampleAvatar(Options.Scale)));
		// Hands back the blocks of the two meshes that were just described and freed.
		ReleaseFreedMemory();
	}
	return true;
}

void FWeftaPeer::RegisterCallbacks()
{
	// Every callback only queues a request; building and sending happen on the thread that calls
	// Run.
	Server.AddUpdateSceneCallback([this](const ObjectTypeInfo& Info, const PackingOptions& Packing) {
		Enqueue({ERequestKind::Object, Info, Packing, {}});
	});
	Server.AddUpdateSceneStatusCallback([this] {
		Enqueue({ERequestKind::SceneStatus, {}, {}, {}});
	});
	Server.AddWeftaCallback([this](bool bEnabled) {
		// A notice carries its log text ready-made, so handling it needs nothing from the
		// middleware.
		Enqueue({ERequestKind::Notice, {}, {}, std::string("Wefta state: ") + (bEnabled ? "on" : "off")});
	});
	Server.AddJointAnimationReceiveCallback([this](const ObjectTypeInfo& Info, const JointAnimation& Animation) {
		Enqueue({ERequestKind::Notice, {}, {}, "Joint animation received: " + DescribeJointAnimation(Info, Animation)});
	});
	Server.AddUsdUpdateCallback([this](const USDWeftaOptions& UsdOptions) {
		Enqueue({ERequestKind::Notice, {}, {},
			"USD export asked for (mesh path " + UsdOptions.MeshPath + ", material path " + UsdOptions.MaterialPath +
				"); not supported"});
	});
	Server.AddUsdAvatarFilePathReceiveCallback([this](const std::wstring& Path) {
		Enqueue({ERequestKind::Notice, {}, {}, "USD avatar file received: " + DescribePath(Path) + "; not supported"});
	});
}

void FWeftaPeer::Enqueue(FRequest Request)
{
	{
		// The lock covers only the push. The notify comes after it is released, so the woken
		// thread does not block at once on the mutex.
		std::lock_guard<std::mutex> Lock(QueueMutex);
		Queue.push_back(std::move(Request));
	}
	// notify_one is enough because only the thread in Run waits.
	QueueChanged.notify_one();
}

int FWeftaPeer::Run(const std::atomic<bool>& bStopRequested)
{
	// Every handled request counts toward MaxRequests, notices and scene-status requests included.
	int64_t Handled = 0;
	while (!bStopRequested.load())
	{
		FRequest Request;
		{
			std::unique_lock<std::mutex> Lock(QueueMutex);
			// The predicate guards against spurious wakeups. On timeout with an empty queue, the
			// loop goes back and checks the stop flag.
			if (!QueueChanged.wait_for(Lock, StopPollInterval, [this] {
					return !Queue.empty();
				}))
			{
				continue;
			}
			// The request is taken out under the lock and handled without it, so callbacks can
			// keep queuing while a large answer is built and sent.
			Request = std::move(Queue.front());
			Queue.pop_front();
		}
		Handle(Request);
		// Handled only grows when a limit is set. For example, with MaxRequests 3 the loop ends
		// right after the third request.
		if (Options.MaxRequests > 0 && ++Handled >= Options.MaxRequests)
		{
			Log("Handled " + std::to_string(Handled) + " requests; stopping");
			// Waits so that replies already sent can reach the client before the process ends and
			// the link closes.
			WaitForClientToLeave(bStopRequested);
			break;
		}
	}
	// Only a stop by signal logs "Stopped"; reaching the limit has already logged its own line.
	if (bStopRequested.load())
	{
		Log("Stopped");
	}
	if (const std::optional<uint64_t> Peak = GetPeakMemoryBytes())
	{
		Log("Peak memory " + DescribeBytes(*Peak) + " (" + std::to_string(*Peak) + " bytes)");
	}
	return 0;
}

// Ending the process closes the link at once, which would cut off replies still on their way:
// the client leaving is the sign that it has them.
void FWeftaPeer::WaitForClientToLeave(const std::atomic<bool>& bStopRequested)
{
	// Returns at whichever comes first: the client stops being sendable, a stop is requested, or
	// 10 seconds pass.
	const auto Deadline = std::chrono::steady_clock::now() + ClientLeaveTimeout;
	while (Server.IsDataSendable() && !bStopRequested.load() && std::chrono::steady_clock::now() < Deadline)
	{
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
}

void FWeftaPeer::Handle(const FRequest& Request)
{
	switch (Request.Kind)
	{
		case ERequestKind::Object:
			AnswerObject(Request.Info, Request.Packing);
			break;
		case ERequestKind::SceneStatus:
			AnswerSceneStatus();
			break;
		case ERequestKind::Notice:
			Log(Request.Notice);
			break;
	}
}

void FWeftaPeer::AnswerObject(const ObjectTypeInfo& Info, const PackingOptions& Packing)
{
	// The description is built up front so that each failure message below can name the request.
	const std::string Asked = "Request for " + DescribeObject(Info) + " (" + DescribePacking(Packing) + ")";
	// Waiting first means no answer is built when nobody would receive it.
	if (!WaitUntilSendable())
	{
		// Failures are written straight to LogStream, so they still show under --quiet.
		LogStream << "WeftaPeer: " << Asked << ": no client is listening; nothing sent" << std::endl;
		return;
	}
	bool bSent = false;
	std::string What;
	try
	{
		// Only std::bad_alloc is caught here; any other exception thrown while building or sending
		// leaves Run.
		if (!BuildAndSend(Info, bSent, What))
		{
			Log(Asked + ": the scene has no such data; nothing sent");
			return;
		}
	}
	catch (const std::bad_alloc&)
	{
		// Trimming also after a failed build returns the blocks of the partly built answer.
		ReleaseFreedMemory();
		LogStream << "WeftaPeer: " << Asked << ": not enough memory to build the answer; nothing sent" << std::endl;
		return;
	}
	// By now the answer has gone out of scope inside BuildAndSend, so its blocks are free to hand
	// back.
	ReleaseFreedMemory();
	// BuildAndSend returned true, so the scene had the data; a false bSent means only the send
	// itself failed.
	if (bSent)
	{
		Log(Asked + ": sent " + What);
	}
	else
	{
		LogStream << "WeftaPeer: " << Asked << ": sending failed" << std::endl;
	}
}

bool FWeftaPeer::BuildAndSend(const ObjectTypeInfo& Info, bool& bOutSent, std::string& OutWhat)
{
	using namespace ZevWeftaSample;
	switch (Info.DataType)
	{
		case WeftaDataType::SurfaceMeshData:
		{
			const bool bGarment = Info.ObjectType == WeftaObjectType::Garment;
			// Counts only the garment's surface-mesh requests, including those answered empty.
			// With EmptyGarmentFrom 3, requests 1 and 2 get the full garment, and request 3 onward
			// gets an empty mesh.
			GarmentRequests += bGarment ? 1 : 0;
			const bool bEmpty = bGarment && Options.EmptyGarmentFrom > 0 && GarmentRequests >= Options.EmptyGarmentFrom;
			// An object type other than the garment or avatar gets an empty mesh from
			// BuildSampleMesh, which is still sent and still returns true.
			const SurfaceMesh Mesh = bEmpty ? SurfaceMesh() : BuildSampleMesh(Info.ObjectType, Options.Scale);
			bOutSent = Server.SendData(WeftaMessage::ObjectData, Info, Mesh);
			OutWhat = DescribeMesh(Mesh);
			return true;
		}
		case WeftaDataType::MeshAnimationData:
			if (const std::optional<MeshAnimation> Animation =
					BuildSampleMeshAnimationOf(Info.ObjectType, Options.Scale))
			{
				bOutSent = Server.SendData(WeftaMessage::ObjectData, Info, *Animation);
				OutWhat = std::to_string(Animation->Frames.size()) + " frames of " + DescribeMesh(Animation->Mesh);
				return true;
			}
			// Returning false here means the object type has no animation of this kind.
			return false;
		case WeftaDataType::JointAnimationData:
			if (const std::optional<JointAnimation> Animation =
					BuildSampleJointAnimationOf(Info.ObjectType, Options.Scale))
			{
				bOutSent = Server.SendData(WeftaMessage::ObjectData, Info, *Animation);
				OutWhat = DescribeJointAnimation(Info, *Animation);
				return true;
			}
			return false;
	}
	// Data types outside the switch count as data the scene does not have.
	return false;
}

void FWeftaPeer::AnswerSceneStatus()
{
	if (!WaitUntilSendable())
	{
		LogStream << "WeftaPeer: scene status request: no client is listening; nothing sent" << std::endl;
		return;
	}
	// The scene status is the same fixed value on every request, whatever the scale.
	const SceneStatus Status = ZevWeftaSample::BuildSampleSceneStatus();
	if (Server.SendData(WeftaMessage::SceneStatusUpdate, Status))
	{
		Log("Scene status sent: " + DescribeStatus(Status));
	}
	else
	{
		LogStream << "WeftaPeer: sending the scene status failed" << std::endl;
	}
}

bool FWeftaPeer::WaitUntilSendable()
{
	// Polls in 10 ms steps for up to 5 seconds.
	const auto Deadline = std::chrono::steady_clock::now() + ClientAttachTimeout;
	while (!Server.IsDataSendable())
	{
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return true;
}

void FWeftaPeer::Log(const std::string& Line)
{
	// bQuiet silences only this path; error lines written directly to LogStream still appear.
	if (!Options.bQuiet)
	{
		LogStream << Line << std::endl;
	}
}
