// Copyright ZEV. All Rights Reserved.

#include "WeftaClient.h"

#include "WeftaEncoding.h"
#include "WeftaKeptTarget.h"

namespace ZevWeftaCore
{
namespace
{
// One id source for every registry of every client.
CallbackIdSource ClientCallbackIds;
} // namespace

// Receives messages on the link and hands each decoded object to the callbacks registered for its
// kind. Create opens the transport; onDataReceive reads the message kind and, for object data, an
// ObjectTypeInfo whose DataType picks the object that follows, decodes it completely and then
// broadcasts it. The five registries draw handles from one id source shared by all clients. The
// mesh and the two animations are decoded each time into the same members, so their vectors keep
// their capacity and their maps keep their entries between messages; a callback that needs the
// data after it returns must copy it. Destroy stops the transport before it clears the registries
// and those members.
WeftaClient::WeftaClient()
	: surfaceMeshCallbacks(ClientCallbackIds)
	, jointAnimationCallbacks(ClientCallbackIds)
	, meshAnimationCallbacks(ClientCallbackIds)
	, objectInfoCallbacks(ClientCallbackIds)
	, usdFilePathCallbacks(ClientCallbackIds)
{
}

// The transport closes before the registries go, so no message reaches a half-destroyed client.
WeftaClient::~WeftaClient()
{
	WeftaObject::Destroy();
}

bool WeftaClient::Create(const std::string& TopicName)
{
	// The client side opens the topic with ImportSuffix and ExportSuffix in this order.
	return WeftaObject::Create(TopicName, ImportSuffix, ExportSuffix);
}

void WeftaClient::Destroy()
{
	// Runs first, so that no message is broadcast while the registries are being cleared.
	WeftaObject::Destroy();
	surfaceMeshCallbacks.Clear();
	jointAnimationCallbacks.Clear();
	meshAnimationCallbacks.Clear();
	objectInfoCallbacks.Clear();
	usdFilePathCallbacks.Clear();
	// The receive thread has stopped: the memory kept for the next objects can go.
	receivedMesh = SurfaceMesh();
	receivedMeshAnimation = MeshAnimation();
	receivedJointAnimation = JointAnimation();
}

DelegateHandle WeftaClient::AddSurfaceMeshReceiveCallback(SurfaceMeshReceiveCallback Callback)
{
	// The returned handle is what the matching Remove call takes.
	return surfaceMeshCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaClient::AddJointAnimationReceiveCallback(JointAnimationReceiveCallback Callback)
{
	return jointAnimationCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaClient::AddMeshAnimationReceiveCallback(MeshAnimationReceiveCallback Callback)
{
	return meshAnimationCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaClient::AddObjectInfoReceiveCallback(ObjectInfoReceiveCallback Callback)
{
	return objectInfoCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaClient::AddUsdFilePathReceiveCallback(UsdFilePathReceiveCallback Callback)
{
	return usdFilePathCallbacks.Add(std::move(Callback));
}

void WeftaClient::RemoveSurfaceMeshReceiveCallback(const DelegateHandle& Handle)
{
	surfaceMeshCallbacks.Remove(Handle);
}

void WeftaClient::RemoveJointAnimationReceiveCallback(const DelegateHandle& Handle)
{
	jointAnimationCallbacks.Remove(Handle);
}

void WeftaClient::RemoveMeshAnimationReceiveCallback(const DelegateHandle& Handle)
{
	meshAnimationCallbacks.Remove(Handle);
}

void WeftaClient::RemoveObjectInfoReceiveCallback(const DelegateHandle& Handle)
{
	objectInfoCallbacks.Remove(Handle);
}

void WeftaClient::RemoveUsdFilePathReceiveCallback(const DelegateHandle& Handle)
{
	usdFilePathCallbacks.Remove(Handle);
}

// Each message is decoded completely before its first callback runs.
void WeftaClient::onDataReceive(const WeftaMessage& Message, std::istream& Payload)
{
	PayloadInputArchive Archive(Payload);
	switch (Message)
	{
		case WeftaMessage::ObjectData:
		{
			ObjectTypeInfo Info;
			// The ObjectTypeInfo always comes first; its DataType decides which object the rest of
			// the payload holds.
			Read(Archive, Info);
			switch (Info.DataType)
			{
				case WeftaDataType::MeshAnimationData:
				{
					// Kept lives until the end of this case, past the Broadcast.
					const ScopedKeptTarget Kept(receivedMeshAnimation, Archive);
					Read(Archive, receivedMeshAnimation);
					// Callbacks receive the member itself, which the next mesh-animation message
					// overwrites.
					meshAnimationCallbacks.Broadcast(Info, receivedMeshAnimation);
					break;
				}
				case WeftaDataType::JointAnimationData:
				{
					const ScopedKeptTarget Kept(receivedJointAnimation, Archive);
					Read(Archive, receivedJointAnimation);
					jointAnimationCallbacks.Broadcast(Info, receivedJointAnimation);
					break;
				}
				case WeftaDataType::SurfaceMeshData:
				{
					const ScopedKeptTarget Kept(receivedMesh, Archive);
					Read(Archive, receivedMesh);
					surfaceMeshCallbacks.Broadcast(Info, receivedMesh);
					break;
				}
				// Unknown data types leave the rest of the payload unread and call no callback.
				default:
					break;
			}
			break;
		}
		case WeftaMessage::SceneStatusUpdate:
		{
			SceneStatus Status;
			// The scene status is decoded into a fresh local each time, unlike the kept objects
			// above.
			Read(Archive, Status);
			objectInfoCallbacks.Broadcast(Status);
			break;
		}
		case WeftaMessage::UsdUpdate:
		{
			std::wstring Path;
			Read(Archive, Path);
			usdFilePathCallbacks.Broadcast(Path);
			break;
		}
		// Other messages, such as UpdateAll, are ignored on this side.
		default:
			break;
	}
}
} // namespace ZevWeftaCore
