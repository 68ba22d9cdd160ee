// Copyright ZEV. All Rights Reserved.

#pragma once

#include <functional>
#include <string>

#include "WeftaCallbackRegistry.h"
#include "WeftaObject.h"

namespace ZevWeftaCore
{
using SurfaceMeshReceiveCallback = std::function<void(const ObjectTypeInfo&, const SurfaceMesh&)>;
using JointAnimationReceiveCallback = std::function<void(const ObjectTypeInfo&, const JointAnimation&)>;
using MeshAnimationReceiveCallback = std::function<void(const ObjectTypeInfo&, const MeshAnimation&)>;
using ObjectInfoReceiveCallback = std::function<void(const SceneStatus&)>;
using UsdFilePathReceiveCallback = std::function<void(const std::wstring&)>;

/**
 * The editor's end of the link: publishes requests and exports on topic + "_Import" and receives
 * objects, animations, the scene status and USD file paths on topic + "_Export".
 *
 * Create drops every registered callback, so register after Create, and again after every later
 * Create. Registering and removing are safe while messages arrive and from inside a callback (see
 * WeftaCallbackRegistry). Callbacks run on the middleware's receive thread; the values they get
 * are valid for the call only. Until Destroy the client decodes each kind of object into the
 * memory of the previous one, so repeated objects do not pay for fresh memory every time they
 * arrive; an object whose payload is larger than KeptBufferLimit gives its memory back after its
 * callbacks.
 */
class ZEVWEFTACORE_API WeftaClient : public WeftaObject
{
public:
	WeftaClient();
	~WeftaClient() override;

	bool Create(const std::string& TopicName) override;
	void Destroy() override;

	DelegateHandle AddSurfaceMeshReceiveCallback(SurfaceMeshReceiveCallback Callback);
	DelegateHandle AddJointAnimationReceiveCallback(JointAnimationReceiveCallback Callback);
	DelegateHandle AddMeshAnimationReceiveCallback(MeshAnimationReceiveCallback Callback);
	DelegateHandle AddObjectInfoReceiveCallback(ObjectInfoReceiveCallback Callback);
	DelegateHandle AddUsdFilePathReceiveCallback(UsdFilePathReceiveCallback Callback);

	void RemoveSurfaceMeshReceiveCallback(const DelegateHandle& Handle);
	void RemoveJointAnimationReceiveCallback(const DelegateHandle& Handle);
	void RemoveMeshAnimationReceiveCallback(const DelegateHandle& Handle);
	void RemoveObjectInfoReceiveCallback(const DelegateHandle& Handle);
	void RemoveUsdFilePathReceiveCallback(const DelegateHandle& Handle);

protected:
	void onDataReceive(const WeftaMessage& Message, std::istream& Payload) override;

private:
	WeftaCallbackRegistry<const ObjectTypeInfo&, const SurfaceMesh&> surfaceMeshCallbacks;
	WeftaCallbackRegistry<const ObjectTypeInfo&, const JointAnimation&> jointAnimationCallbacks;
	WeftaCallbackRegistry<const ObjectTypeInfo&, const MeshAnimation&> meshAnimationCallbacks;
	WeftaCallbackRegistry<const SceneStatus&> objectInfoCallbacks;
	WeftaCallbackRegistry<const std::wstring&> usdFilePathCallbacks;

	// Only the receive thread touches these.
	SurfaceMesh receivedMesh;
	MeshAnimation receivedMeshAnimation;
	JointAnimation receivedJointAnimation;
};
} // namespace ZevWeftaCore
