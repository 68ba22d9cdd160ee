// Copyright ZEV. All Rights Reserved.

// A server for the two-process tests of the link. It prints one line per callback, with a digest
// of the values it decoded, and answers requests from the sample scene:
//   "READY"                          once its endpoint is open
//   "<callback> <digest>"            for every callback call
// Options: --topic NAME, --max-payload BYTES, --temp-dir FOLDER. It runs until it is killed.

#include <chrono>
#include <iostream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "LinkTestDigest.h"
#include "WeftaMiddleware.h"
#include "WeftaSampleScene.h"
#include "WeftaServer.h"

using namespace ZevWeftaCore;
using ZevWeftaProgramTests::DigestOf;

namespace
{
std::mutex OutputMutex;

void Report(const std::string& Line)
{
	std::lock_guard<std::mutex> Lock(OutputMutex);
	std::cout << Line << std::endl;
}

bool WaitUntilSendable(const WeftaServer& Server)
{
	const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!Server.IsDataSendable())
	{
		if (std::chrono::steady_clock::now() >= Deadline)
		{
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return true;
}

void Answer(WeftaServer& Server, const ZevWeftaSample::FSampleScene& Scene, const ObjectTypeInfo& Info)
{
	bool bSent = false;
	switch (Info.DataType)
	{
		case WeftaDataType::SurfaceMeshData:
			bSent = Server.SendData(WeftaMessage::ObjectData, Info, Scene.FindMesh(Info.ObjectType));
			break;
		case WeftaDataType::MeshAnimationData:
			bSent = Scene.FindMeshAnimation(Info.ObjectType) &&
				Server.SendData(WeftaMessage::ObjectData, Info, *Scene.FindMeshAnimation(Info.ObjectType));
			break;
		case WeftaDataType::JointAnimationData:
			bSent = Scene.FindJointAnimation(Info.ObjectType) &&
				Server.SendData(WeftaMessage::ObjectData, Info, *Scene.FindJointAnimation(Info.ObjectType));
			break;
	}
	Report(std::string("Answered ") + (bSent ? "sent" : "not sent"));
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
	std::string Topic;
	std::size_t MaxPayload = 0;
	std::wstring TempFolder;
	for (int Index = 1; Index + 1 < ArgumentCount; Index += 2)
	{
		const std::string_view Name = Arguments[Index];
		const std::string Value = Arguments[Index + 1];
		if (Name == "--topic")
		{
			Topic = Value;
		}
		else if (Name == "--max-payload")
		{
			MaxPayload = std::stoull(Value);
		}
		else if (Name == "--temp-dir")
		{
			TempFolder = std::wstring(Value.begin(), Value.end());
		}
	}
	if (Topic.empty() || ZevWeftaCore::Initialize() < 0)
	{
		std::cerr << "LinkTestPeer: needs --topic and a working middleware" << std::endl;
		return 2;
	}

	const ZevWeftaSample::FSampleScene Scene;
	WeftaServer Server;
	if (MaxPayload > 0)
	{
		Server.SetMaxPayloadSize(MaxPayload);
	}
	if (!TempFolder.empty())
	{
		Server.SetTempFolderPath(TempFolder);
	}
	if (!Server.Create(Topic))
	{
		std::cerr << "LinkTestPeer: Create failed" << std::endl;
		return 1;
	}
	Server.AddWeftaCallback([](bool bEnabled) {
		Report("Wefta " + DigestOf(bEnabled));
	});
	Server.AddUpdateSceneCallback([&](const ObjectTypeInfo& Info, const PackingOptions& Packing) {
		Report("UpdateScene " + DigestOf(Info, Packing));
		if (WaitUntilSendable(Server))
		{
			Answer(Server, Scene, Info);
		}
	});
	Server.AddUpdateSceneStatusCallback([&] {
		Report("UpdateSceneStatus");
		const bool bSent = WaitUntilSendable(Server) && Server.SendData(WeftaMessage::SceneStatusUpdate, Scene.Status);
		Report(std::string("Answered ") + (bSent ? "sent" : "not sent"));
	});
	Server.AddJointAnimationReceiveCallback([](const ObjectTypeInfo& Info, const JointAnimation& Animation) {
		Report("JointAnimation " + DigestOf(Info, Animation));
	});
	Server.AddUsdUpdateCallback([&](const USDWeftaOptions& Options) {
		Report("UsdUpdate " + DigestOf(Options));
		// The exported file's path, made from the options so the client can check it.
		const std::wstring Path =
			L"/exports" + std::wstring(Options.MeshPath.begin(), Options.MeshPath.end()) + L".usd";
		const bool bSent = WaitUntilSendable(Server) && Server.SendData(WeftaMessage::UsdUpdate, Path);
		Report(std::string("Answered ") + (bSent ? "sent" : "not sent"));
	});
	Server.AddUsdAvatarFilePathReceiveCallback([](const std::wstring& Path) {
		Report("UsdAvatarFilePath " + DigestOf(Path));
	});
	Report("READY");

	// The test ends this program with a signal; the default action is fine for that.
	while (true)
	{
		std::this_thread::sleep_for(std::chrono::seconds(1));
	}
}
