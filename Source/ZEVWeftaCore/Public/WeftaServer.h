// Copyright ZEV. All Rights Reserved.

#pragma once

#include <functional>
#include <string>

#include "WeftaCallbackRegistry.h"
#include "WeftaObject.h"

namespace ZevWeftaCore
{
/** Called for every object asked for; an UpdateAll asks for the garment, then the avatar. */
using UpdateSceneCallback = std::function<void(const ObjectTypeInfo&, const PackingOptions&)>;
using UpdateSceneStatusCallback = std::function<void()>;
using WeftaCallback = std::function<void(bool)>;
using JointAnimationCallback = std::function<void(const ObjectTypeInfo&, const JointAnimation&)>;
using UsdUpdateCallback = std::function<void(const USDWeftaOptions&)>;
using UsdAvatarFilePathCallback = std::function<void(const std::wstring&)>;

/**
 * The design application's end of the link: receives requests and exports on topic + "_Import"
 * and answers on topic + "_Export".
 *
 * Create drops every registered callback, so register after Create, and again after every later
 * Create. Registering and removing are safe while messages arrive and from inside a callback (see
 * WeftaCallbackRegistry). Callbacks run on the middleware's receive thread; the values they get
 * are valid for the call only. Joint animations are decoded into the memory of the previous one,
 * unless its payload was larger than KeptBufferLimit.
 */
class ZEVWEFTACORE_API WeftaServer : public WeftaObject
{
public:
	WeftaServer();
	~WeftaServer() override;

	bool Create(const std::string& TopicName) override;
	void Destroy() override;

	DelegateHandle AddUpdateSceneCallback(UpdateSceneCallback Callback);
	DelegateHandle AddUpdateSceneStatusCallback(UpdateSceneStatusCallback Callback);
	DelegateHandle AddWeftaCallback(WeftaCallback Callback);
	DelegateHandle AddJointAnimationReceiveCallback(JointAnimationCallback Callback);
	DelegateHandle AddUsdUpdateCallback(UsdUpdateCallback Callback);
	DelegateHandle AddUsdAvatarFilePathReceiveCallback(UsdAvatarFilePathCallback Callback);

	void RemoveUpdateSceneCallback(const DelegateHandle& Handle);
	void RemoveUpdateSceneStatusCallback(const DelegateHandle& Handle);
	void RemoveWeftaCallback(const DelegateHandle& Handle);
	void RemoveJointAnimationReceiveCallback(const DelegateHandle& Handle);
	void RemoveUsdUpdateCallback(const DelegateHandle& Handle);
	void RemoveUsdAvatarFilePathReceiveCallback(const DelegateHandle& Handle);

protected:
	void onDataReceive(const WeftaMessage& Message, std::istream& Payload) override;

private:
	WeftaCallbackRegistry<const ObjectTypeInfo&, const PackingOptions&> updateSceneCallbacks;
	WeftaCallbackRegistry<> updateSceneStatusCallbacks;
	WeftaCallbackRegistry<bool> weftaCallbacks;
	WeftaCallbackRegistry<const ObjectTypeInfo&, const JointAnimation&> jointAnimationCallbacks;
	WeftaCallbackRegistry<const USDWeftaOptions&> usdUpdateCallbacks;
	WeftaCallbackRegistry<const std::wstring&> usdAvatarFilePathCallbacks;

	// Only the receive thread touches it.
	JointAnimation receivedJointAnimation;
};
} // namespace ZevWeftaCore
