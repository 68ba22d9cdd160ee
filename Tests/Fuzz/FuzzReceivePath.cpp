// Copyright ZEV. All Rights Reserved.

// Fuzz target of the receive path: each input is one frame as the middleware delivers it (header and
// payload), handed to a fresh client and a fresh server, twice each, the second time decoding into
// the memory the first one left. Nothing may escape the receive path, and no sanitizer may report.
//
// Frames are delivered with a private sandbox folder as the working folder. For a frame that refers
// to a temporary file, the target first decodes the path itself and skips the frame unless the path
// decodes and can only name files inside the sandbox; it then puts the link's temporary file in
// place with the bytes that follow the path as its contents. After every delivery the sandbox must
// hold what it held before, the temporary file aside.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSandbox.h"
#include "WeftaClient.h"
#include "WeftaEncoding.h"
#include "WeftaFrame.h"
#include "WeftaPayloadArchive.h"
#include "WeftaPayloadBuffer.h"
#include "WeftaServer.h"

namespace
{
using namespace ZevWeftaCore;
using namespace ZevWeftaFuzz;

/** Keeps the callbacks' reads of the values they get from being optimised away. */
volatile std::size_t Touched = 0;

void Touch(const SurfaceMesh& Mesh)
{
	std::size_t Sum = Mesh.Surfaces.size() + Mesh.Joints.size() + Mesh.SkinInfluences.size() + Mesh.Materials.size();
	for (const auto& [Key, Image] : Mesh.Images)
	{
		Sum += Image.Pixels.empty() ? 0 : Image.Pixels.back();
	}
	Touched = Touched + Sum;
}

class FFuzzClient final : public WeftaClient
{
public:
	using WeftaClient::receiveFrame;

	FFuzzClient()
	{
		AddSurfaceMeshReceiveCallback([](const ObjectTypeInfo&, const SurfaceMesh& Mesh) {
			Touch(Mesh);
		});
		AddMeshAnimationReceiveCallback([](const ObjectTypeInfo&, const MeshAnimation& Animation) {
			Touch(Animation.Mesh);
			Touched = Touched + Animation.Frames.size();
		});
		AddJointAnimationReceiveCallback([](const ObjectTypeInfo&, const JointAnimation& Animation) {
			Touch(Animation.Mesh);
			Touched = Touched + Animation.Frames.size();
		});
		AddObjectInfoReceiveCallback([](const SceneStatus& Status) {
			Touched = Touched + Status.FrameCount;
		});
		AddUsdFilePathReceiveCallback([](const std::wstring& Path) {
			Touched = Touched + Path.size();
		});
	}
};

class FFuzzServer final : public WeftaServer
{
public:
	using WeftaServer::receiveFrame;

	FFuzzServer()
	{
		AddUpdateSceneCallback([](const ObjectTypeInfo& Info, const PackingOptions& Options) {
			Touched = Touched + static_cast<std::size_t>(Info.ObjectType) + Options.bWeld;
		});
		AddUpdateSceneStatusCallback([] {
			Touched = Touched + 1;
		});
		AddWeftaCallback([](bool bEnabled) {
			Touched = Touched + bEnabled;
		});
		AddJointAnimationReceiveCallback([](const ObjectTypeInfo&, const JointAnimation& Animation) {
			Touch(Animation.Mesh);
			Touched = Touched + Animation.Frames.size();
		});
		AddUsdUpdateCallback([](const USDWeftaOptions& Options) {
			Touched = Touched + Options.MeshPath.size();
		});
		AddUsdAvatarFilePathReceiveCallback([](const std::wstring& Path) {
			Touched = Touched + Path.size();
		});
	}
};

/** The receive path logs every dropped message; thousands a second only slow the fuzzer down. */
void SilenceLogUnlessAsked()
{
	if (std::getenv("ZEV_FUZZ_VERBOSE") == nullptr)
	{
		std::cout.rdbuf(nullptr);
		std::cerr.rdbuf(nullptr);
	}
}

const FSandbox& GetSandbox()
{
	// Made on the first input, not at start-up: libFuzzer's own parent process (-jobs, -fork) needs none.
	static const FSandbox Sandbox = [] {
		SilenceLogUnlessAsked();
		return FSandbox();
	}();
	return Sandbox;
}

/** The path a file-referencing frame names, decoded as the receive path decodes it, and the bytes after it. */
struct FFileReference
{
	std::filesystem::path Path;
	std::string_view Rest;
};

std::optional<FFileReference> DecodeFileReference(std::string_view Payload)
{
	PayloadInputBuffer Buffer(Payload.data(), Payload.size());
	std::istream Stream(&Buffer);
	try
	{
		PayloadInputArchive Archive(Stream);
		std::wstring Path;
		Read(Archive, Path);
		return FFileReference{std::filesystem::path(Path), Payload.substr(static_cast<std::size_t>(Stream.tellg()))};
	}
	catch (const std::exception&)
	{
		return std::nullopt;
	}
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, std::size_t Size)
{
	const FSandbox& Sandbox = GetSandbox();
	std::optional<std::string_view> TemporaryFileContents;
	const std::optional<FrameHeader> Header = ParseFrameHeader(Data, Size);
	if (Header && Header->bFileReference)
	{
		const std::string_view Payload(reinterpret_cast<const char*>(Data) + FrameHeaderSize, Size - FrameHeaderSize);
		// A path the target cannot judge is not handed on either.
		const std::optional<FFileReference> Reference = DecodeFileReference(Payload);
		if (!Reference || !FSandbox::StaysInside(Reference->Path))
		{
			return -1;
		}
		TemporaryFileContents = Reference->Rest;
	}

	const auto Deliver = [&](auto& Endpoint) {
		if (TemporaryFileContents)
		{
			Sandbox.WriteTemporaryFile(*TemporaryFileContents);
		}
		{
			FWorkingFolderScope InsideSandbox(Sandbox.GetFolder());
			Endpoint.receiveFrame(Data, Size);
		}
		Sandbox.CheckUntouched();
	};
	FFuzzClient Client;
	FFuzzServer Server;
	for (int Round = 0; Round < 2; ++Round)
	{
		Deliver(Client);
		Deliver(Server);
	}
	return 0;
}
