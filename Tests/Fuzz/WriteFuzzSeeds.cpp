// Copyright ZEV. All Rights Reserved.

// Writes the seed corpus of the fuzz targets, one folder per target below the folder it is given:
// valid encodings of every message payload and frames of every message in both directions, made
// by the core's own writers.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzEncoding.h"
#include "FuzzSamples.h"
#include "FuzzSandbox.h"
#include "WeftaFrame.h"

namespace
{
using namespace ZevWeftaFuzz;
namespace fs = std::filesystem;

// One target's corpus folder below the root, created with its parents on construction. Add writes
// one file per seed and overwrites a seed of the same name.
class FSeedFolder
{
public:
	FSeedFolder(const fs::path& Root, const char* TargetName)
		: folder(Root / TargetName)
	{
		fs::create_directories(folder);
	}

	void Add(const std::string& Name, std::string_view Bytes) const
	{
		std::ofstream Stream(folder / Name, std::ios::binary | std::ios::trunc);
		Stream.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
		if (!Stream)
		{
			// The exception is not caught in main, so a failed write ends the program.
			throw std::runtime_error("cannot write the seed " + (folder / Name).string());
		}
	}

private:
	fs::path folder;
};

void WriteDecoderSeeds(const FSeedFolder& Seeds)
{
	const ObjectTypeInfo Garment{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
	// The selector byte is the enum value and the encoded payload follows it. For example,
	// SceneStatus (value 3) is written once with selector 0x03 and once with 0x83.
	const auto Add = [&Seeds](const std::string& Name, EDecodedPayload Payload, const std::string& Bytes) {
		const char Selector = static_cast<char>(Payload);
		Seeds.Add(Name, std::string(1, Selector) + Bytes);
		// The same bytes through the archive that cannot check counts against the payload.
		Seeds.Add(Name + "-plain", std::string(1, static_cast<char>(Selector | PlainArchiveBit)) + Bytes);
	};
	Add("surface-mesh", EDecodedPayload::ObjectSurfaceMesh, EncodeValues(Garment, MakeSampleSurfaceMesh()));
	// An empty mesh, so the seeds also cover zero counts in every container.
	Add("surface-mesh-empty", EDecodedPayload::ObjectSurfaceMesh, EncodeValues(Garment, SurfaceMesh()));
	Add("mesh-animation", EDecodedPayload::MeshAnimation, EncodeValues(MakeSampleMeshAnimation()));
	Add("joint-animation", EDecodedPayload::JointAnimation, EncodeValues(MakeSampleJointAnimation()));
	Add("scene-status", EDecodedPayload::SceneStatus, EncodeValues(MakeSampleSceneStatus()));
	Add("packing-options", EDecodedPayload::PackingOptions, EncodeValues(PackingOptions{true, false}));
	Add("usd-options", EDecodedPayload::USDWeftaOptions, EncodeValues(MakeSampleUsdOptions()));
	// This path contains characters beyond ASCII, one of them above U+FFFF, so the wide-string
	// reader gets multi-unit encodings.
	Add("wide-string", EDecodedPayload::WideString,
		EncodeValues(std::wstring(L"C:\\Export\\Avatar \u00e9\U0001F600.usd")));
	Add("bool", EDecodedPayload::Bool, EncodeValues(true));
}

void WriteReceivePathSeeds(const FSeedFolder& Seeds)
{
	// ObjectData carries different payloads by data type, so each seed pairs its object type with
	// the data type of the value that follows.
	const ObjectTypeInfo Avatar{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData};
	const ObjectTypeInfo MeshAnimationInfo{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData};
	const ObjectTypeInfo JointAnimationInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData};
	// The same path string serves the client's UsdUpdate and the server's UsdAvatarFilePath seeds.
	const std::wstring UsdPath = L"/tmp/export/scene.usd";

	// Server to client.
	Seeds.Add(
		"client-surface-mesh", MakeFrame(WeftaMessage::ObjectData, EncodeValues(Avatar, MakeSampleSurfaceMesh())));
	Seeds.Add("client-mesh-animation",
		MakeFrame(WeftaMessage::ObjectData, EncodeValues(MeshAnimationInfo, MakeSampleMeshAnimation())));
	Seeds.Add("client-joint-animation",
		MakeFrame(WeftaMessage::ObjectData, EncodeValues(JointAnimationInfo, MakeSampleJointAnimation())));
	Seeds.Add("client-scene-status", MakeFrame(WeftaMessage::SceneStatusUpdate, EncodeValues(MakeSampleSceneStatus())));
	Seeds.Add("client-usd-path", MakeFrame(WeftaMessage::UsdUpdate, EncodeValues(UsdPath)));

	// Client to server.
	Seeds.Add("server-wefta-state", MakeFrame(WeftaMessage::WeftaState, EncodeValues(true)));
	Seeds.Add("server-update-all", MakeFrame(WeftaMessage::UpdateAll, EncodeValues(PackingOptions{true, true})));
	Seeds.Add("server-object-request",
		MakeFrame(WeftaMessage::ObjectData, EncodeValues(Avatar, PackingOptions{false, true})));
	// The scene status request carries no payload, only the header.
	Seeds.Add("server-scene-status-request", MakeFrame(WeftaMessage::SceneStatusUpdate, ""));
	Seeds.Add("server-export-joint-animation",
		MakeFrame(WeftaMessage::ExportJointAnimation, EncodeValues(JointAnimationInfo, MakeSampleJointAnimation())));
	// UsdUpdate and ObjectData frames appear in both directions with different payloads. The
	// receive target hands each frame to both a client and a server, so each seed reaches both
	// readers.
	Seeds.Add("server-usd-options", MakeFrame(WeftaMessage::UsdUpdate, EncodeValues(MakeSampleUsdOptions())));
	Seeds.Add("server-usd-avatar-path", MakeFrame(WeftaMessage::UsdAvatarFilePath, EncodeValues(UsdPath)));

	// File references: the path, then what the fuzz target puts in the temporary file.
	const std::wstring FileName = std::filesystem::path(TemporaryFileName).wstring();
	// The frame's file-reference flag is set. Its payload is the encoded path followed by
	// Contents, which FuzzReceivePath writes into the temporary file before delivery.
	const auto AddReference =
		[&Seeds](const std::string& Name, WeftaMessage Message, const std::wstring& Path, const std::string& Contents) {
		Seeds.Add(Name, MakeFrame(Message, EncodeValues(Path) + Contents, true));
	};
	AddReference(
		"file-surface-mesh", WeftaMessage::ObjectData, FileName, EncodeValues(Avatar, MakeSampleSurfaceMesh()));
	// "./" adds a component that StaysInside accepts, since it is relative and has no "..".
	AddReference("file-joint-animation", WeftaMessage::ExportJointAnimation, L"./" + FileName,
		EncodeValues(JointAnimationInfo, MakeSampleJointAnimation()));
	// linked/<temporary name> is the symbolic link to the bystander and nested/<temporary name> is
	// a folder. CheckUntouched fails if delivery changes either of them.
	AddReference("file-linked", WeftaMessage::ObjectData,
		std::filesystem::path(LinkedFolderName).wstring() + L"/" + FileName, EncodeValues(Avatar, SurfaceMesh()));
	AddReference("file-nested", WeftaMessage::ObjectData,
		std::filesystem::path(NestedFolderName).wstring() + L"/" + FileName, EncodeValues(Avatar, SurfaceMesh()));
	// The "missing" folder does not exist in the sandbox, and the temporary file carries no
	// contents.
	AddReference("file-missing", WeftaMessage::ObjectData, L"missing/" + FileName, "");
	// This path names the bystander itself, which CheckUntouched requires to keep its contents.
	AddReference("file-wrong-name", WeftaMessage::ObjectData, std::filesystem::path(BystanderFileName).wstring(), "");
}
} // namespace

// Takes exactly one argument, the root folder. A usage error returns 2. The subfolder names are
// the targets' names.
int main(int ArgumentCount, char** Arguments)
{
	if (ArgumentCount != 2)
	{
		std::fprintf(stderr, "usage: %s <seed folder>\n", Arguments[0]);
		return 2;
	}
	const fs::path Root = Arguments[1];
	WriteDecoderSeeds(FSeedFolder(Root, "FuzzPayloadDecoders"));
	WriteReceivePathSeeds(FSeedFolder(Root, "FuzzReceivePath"));
	return 0;
}
