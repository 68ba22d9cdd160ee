// Copyright ZEV. All Rights Reserved.

#include "WeftaServer.h"

#include "WeftaEncoding.h"
#include "WeftaKeptTarget.h"

namespace ZevWeftaCore
{
namespace
{
// One id source for every registry of every server, apart from the clients' ids.
CallbackIdSource ServerCallbackIds;
} // namespace

WeftaServer::WeftaServer()
	: updateSceneCallbacks(ServerCallbackIds)
	, updateSceneStatusCallbacks(ServerCallbackIds)
	, weftaCallbacks(ServerCallbackIds)
	, jointAnimationCallbacks(ServerCallbackIds)
	, usdUpdateCallbacks(ServerCallbackIds)
	, usdAvatarFilePathCallbacks(ServerCallbackIds)
{
}

// The transport closes before the registries go, so no message reaches a half-destroyed server.
WeftaServer::~WeftaServer()
{
	// Only the base part is torn down here; the six registries and receivedJointAnimation are
	// destroyed with the members after this body returns, once the transport is already closed.
	WeftaObject::Destroy();
}

bool WeftaServer::Create(const std::string& TopicName)
{
	return WeftaObject::Create(TopicName, ExportSuffix, ImportSuffix);
}

void WeftaServer::Destroy()
{
	// The base goes first so that delivery stops before any registry is cleared, and no broadcast
	// from onDataReceive can run against a registry being emptied.
	WeftaObject::Destroy();
	updateSceneCallbacks.Clear();
	updateSceneStatusCallbacks.Clear();
	weftaCallbacks.Clear();
	jointAnimationCallbacks.Clear();
	usdUpdateCallbacks.Clear();
	usdAvatarFilePathCallbacks.Clear();
	// The receive thread has stopped: the memory kept for the next animation can go.
	receivedJointAnimation = JointAnimation();
}

// Each Add returns the handle its matching Remove takes; a Remove only looks in its own registry,
// so a handle passed to another kind's Remove finds nothing there.
DelegateHandle WeftaServer::AddUpdateSceneCallback(UpdateSceneCallback Callback)
{
	return updateSceneCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaServer::AddUpdateSceneStatusCallback(UpdateSceneStatusCallback Callback)
{
	return updateSceneStatusCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaServer::AddWeftaCallback(WeftaCallback Callback)
{
	return weftaCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaServer::AddJointAnimationReceiveCallback(JointAnimationCallback Callback)
{
	return jointAnimationCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaServer::AddUsdUpdateCallback(UsdUpdateCallback Callback)
{
	return usdUpdateCallbacks.Add(std::move(Callback));
}

DelegateHandle WeftaServer::AddUsdAvatarFilePathReceiveCallback(UsdAvatarFilePathCallback Callback)
{
	return usdAvatarFilePathCallbacks.Add(std::move(Callback));
}

void WeftaServer::RemoveUpdateSceneCallback(const DelegateHandle& Handle)
{
	updateSceneCallbacks.Remove(Handle);
}

void WeftaServer::RemoveUpdateSceneStatusCallback(const DelegateHandle& Handle)
{
	updateSceneStatusCallbacks.Remove(Handle);
}

void WeftaServer::RemoveWeftaCallback(const DelegateHandle& Handle)
{
	weftaCallbacks.Remove(Handle);
}

void WeftaServer::RemoveJointAnimationReceiveCallback(const DelegateHandle& Handle)
{
	jointAnimationCallbacks.Remove(Handle);
}

void WeftaServer::RemoveUsdUpdateCallback(const DelegateHandle& Handle)
{
	usdUpdateCallbacks.Remove(Handle);
}

void WeftaServer::RemoveUsdAvatarFilePathReceiveCallback(const DelegateHandle& Handle)
{
	usdAvatarFilePathCallbacks.Remove(Handle);
}

// Each message is decoded completely before its first callback runs.
void WeftaServer::onDataReceive(const WeftaMessage& Message, std::istream& Payload)
{
	// Every case reads its fields in the order the sender wrote them, so for ObjectData Info must
	// be read before Options.
	PayloadInputArchive Archive(Payload);
	switch (Message)
	{
		case WeftaMessage::WeftaState:
		{
			bool bEnabled = false;
			Read(Archive, bEnabled);
			weftaCallbacks.Broadcast(bEnabled);
			break;
		}
		case WeftaMessage::UpdateAll:
		{
			PackingOptions Options;
			Read(Archive, Options);
			// UpdateAll carries only packing options, so the two objects it stands for are fixed
			// here, both as surface-mesh data, and each callback is called first for Garment and
			// then for Avatar.
			const ObjectTypeInfo Garment{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
			const ObjectTypeInfo Avatar{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData};
			// Each callback answers for both objects before the next one is called.
			updateSceneCallbacks.ForEach([&](const UpdateSceneCallback& Callback) {
				Callback(Garment, Options);
				Callback(Avatar, Options);
			});
			break;
		}
		case WeftaMessage::ObjectData:
		{
			ObjectTypeInfo Info;
			PackingOptions Options;
			Read(Archive, Info);
			Read(Archive, Options);
			updateSceneCallbacks.Broadcast(Info, Options);
			break;
		}
		case WeftaMessage::SceneStatusUpdate:
			// This message has no fields, so nothing is read from the archive.
			updateSceneStatusCallbacks.Broadcast();
			break;
		case WeftaMessage::ExportJointAnimation:
		{
			ObjectTypeInfo Info;
			Read(Archive, Info);
			// An animation message whose Info names another data type is dropped without any
			// callback, and its remaining payload is left unread.
			if (Info.DataType != WeftaDataType::JointAnimationData)
			{
				break;
			}
			// The animation is read into the member kept between messages rather than into a fresh
			// local, and Destroy resets that member only after the receive thread has stopped.
			const ScopedKeptTarget Kept(receivedJointAnimation, Archive);
			Read(Archive, receivedJointAnimation);
			jointAnimationCallbacks.Broadcast(Info, receivedJointAnimation);
			break;
		}
		case WeftaMessage::UsdUpdate:
		{
			USDWeftaOptions Options;
			Read(Archive, Options);
			usdUpdateCallbacks.Broadcast(Options);
			break;
		}
		case WeftaMessage::UsdAvatarFilePath:
		{
			std::wstring Path;
			Read(Archive, Path);
			usdAvatarFilePathCallbacks.Broadcast(Path);
			break;
		}
		// Messages this server does not handle are ignored, and their payload is left unread.
		default:
			break;
	}
}
} // namespace ZevWeftaCore
