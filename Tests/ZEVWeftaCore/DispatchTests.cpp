// Copyright ZEV. All Rights Reserved.

// Which callbacks each message id reaches on the client and on the server, with what values, and
// in what order. Frames are fed straight into the receive path.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EndpointTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
// Feeds whole frames into a client or server through Inject and records which callbacks run.
// FRecordingClient and FRecordingServer register one callback per registry; each callback appends
// a label to Calls and keeps the last value it received. The table-driven tests build a fresh
// endpoint for each case, so calls never carry over, and compare Calls with the expected labels.
// Other tests check the decoded values, that an object decoded over a larger or broken one arrives
// alone, and the call order UpdateAll uses across several callbacks.
const ObjectTypeInfo GarmentMesh{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
const ObjectTypeInfo AvatarMesh{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData};
const ObjectTypeInfo AvatarJoints{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData};
const ObjectTypeInfo GarmentFrames{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData};

// Prints both enum values as integers, so the tables show AvatarMesh as "4/2", AvatarJoints as
// "4/1" and GarmentFrames as "2/0".
std::string Describe(const ObjectTypeInfo& Info)
{
	return std::to_string(static_cast<int32_t>(Info.ObjectType)) + "/" +
		std::to_string(static_cast<int32_t>(Info.DataType));
}

/** A client with one callback per registry that records what it was called with. */
class FRecordingClient : public FInjectingClient
{
public:
	// Each label names its registry and, for object data, the type, so a case can tell which
	// registry was reached and with which type.
	FRecordingClient()
	{
		AddSurfaceMeshReceiveCallback([this](const ObjectTypeInfo& Info, const SurfaceMesh& Mesh) {
			Calls.push_back("SurfaceMesh " + Describe(Info));
			LastMesh = Mesh;
		});
		AddJointAnimationReceiveCallback([this](const ObjectTypeInfo& Info, const JointAnimation& Animation) {
			Calls.push_back("JointAnimation " + Describe(Info));
			LastJointAnimation = Animation;
		});
		AddMeshAnimationReceiveCallback([this](const ObjectTypeInfo& Info, const MeshAnimation& Animation) {
			Calls.push_back("MeshAnimation " + Describe(Info));
			LastMeshAnimation = Animation;
		});
		AddObjectInfoReceiveCallback([this](const SceneStatus& Status) {
			Calls.push_back("ObjectInfo");
			LastStatus = Status;
		});
		AddUsdFilePathReceiveCallback([this](const std::wstring& Path) {
			Calls.push_back("UsdFilePath");
			LastPath = Path;
		});
	}

	// Labels are kept in call order. Each Last field holds the value from the most recent call of
	// its registry and keeps it until the next one.
	std::vector<std::string> Calls;
	SurfaceMesh LastMesh;
	JointAnimation LastJointAnimation;
	MeshAnimation LastMeshAnimation;
	SceneStatus LastStatus;
	std::wstring LastPath;
};

/** A server with one callback per registry that records what it was called with. */
class FRecordingServer : public FInjectingServer
{
public:
	// Mirrors the client for the server's registries. The Wefta callback records only whether it
	// was switched on or off.
	FRecordingServer()
	{
		AddUpdateSceneCallback([this](const ObjectTypeInfo& Info, const PackingOptions& Packing) {
			Calls.push_back("UpdateScene " + Describe(Info));
			LastPacking = Packing;
		});
		AddUpdateSceneStatusCallback([this] {
			Calls.push_back("UpdateSceneStatus");
		});
		AddWeftaCallback([this](bool bEnabled) {
			Calls.push_back(std::string("Wefta ") + (bEnabled ? "on" : "off"));
		});
		AddJointAnimationReceiveCallback([this](const ObjectTypeInfo& Info, const JointAnimation& Animation) {
			Calls.push_back("JointAnimation " + Describe(Info));
			LastJointAnimation = Animation;
		});
		AddUsdUpdateCallback([this](const USDWeftaOptions& Options) {
			Calls.push_back("UsdUpdate");
			LastUsdOptions = Options;
		});
		AddUsdAvatarFilePathReceiveCallback([this](const std::wstring& Path) {
			Calls.push_back("UsdAvatarFilePath");
			LastPath = Path;
		});
	}

	std::vector<std::string> Calls;
	PackingOptions LastPacking;
	JointAnimation LastJointAnimation;
	USDWeftaOptions LastUsdOptions;
	std::wstring LastPath;
};

// One table row: a name printed on failure, the complete frame to inject, and the labels expected
// in order. An empty list means no callback may run.
struct FDispatchCase
{
	const char* Name;
	std::string Frame;
	std::vector<std::string> ExpectedCalls;
};

TEST(ClientDispatch, EachMessageReachesItsRegistryOnly)
{
	// Filler payload for rows where the message id alone must decide that nothing is called.
	const std::string Anything = ByteWriter().I32(4).I32(2).U64(0).Bytes;
	// The client handles only ObjectData, chosen by data type, plus SceneStatusUpdate and
	// UsdUpdate. Server-side ids, None, id 8, data type 7 and a surface-mesh frame cut to 200
	// bytes must all call nothing.
	const FDispatchCase Cases[] = {
		{"surface mesh", MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarMesh, SurfaceMesh())),
			{"SurfaceMesh 4/2"}},
		{"joint animation", MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarJoints, JointAnimation())),
			{"JointAnimation 4/1"}},
		{"mesh animation", MakeFrame(WeftaMessage::ObjectData, EncodeAll(GarmentFrames, MeshAnimation())),
			{"MeshAnimation 2/0"}},
		{"unknown data type 7",
			MakeFrame(WeftaMessage::ObjectData,
				EncodeAll(ObjectTypeInfo{WeftaObjectType::Garment, static_cast<WeftaDataType>(7)}, SurfaceMesh())),
			{}},
		{"scene status", MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(SceneStatus())), {"ObjectInfo"}},
		{"USD file path", MakeFrame(WeftaMessage::UsdUpdate, Encode(std::wstring(L"/tmp/scene.usd"))), {"UsdFilePath"}},
		{"Wefta state", MakeFrame(WeftaMessage::WeftaState, Encode(true)), {}},
		{"UpdateAll", MakeFrame(WeftaMessage::UpdateAll, Anything), {}},
		{"joint animation export",
			MakeFrame(WeftaMessage::ExportJointAnimation, EncodeAll(AvatarJoints, JointAnimation())), {}},
		{"USD avatar file path", MakeFrame(WeftaMessage::UsdAvatarFilePath, Encode(std::wstring(L"x"))), {}},
		{"None", MakeFrame(WeftaMessage::None, Anything), {}},
		{"an id beyond the protocol", MakeFrame(static_cast<WeftaMessage>(8), Anything), {}},
		{"a truncated surface mesh",
			MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarMesh, FilledValue<SurfaceMesh>().Value)).substr(0, 200),
			{}},
	};
	// Each case gets a fresh client. Whatever the receive path writes to stderr is captured and
	// thrown away so rejected frames do not clutter the output.
	for (const FDispatchCase& Case : Cases)
	{
		FRecordingClient Client;
		::testing::internal::CaptureStderr();
		Client.Inject(Case.Frame);
		::testing::internal::GetCapturedStderr();
		EXPECT_EQ(Client.Calls, Case.ExpectedCalls) << Case.Name;
	}
}

TEST(ClientDispatch, CallbacksGetTheDecodedValues)
{
	FRecordingClient Client;
	const FilledValue<SurfaceMesh> Mesh;
	const FilledValue<JointAnimation> Joints(false);
	// Frames holds 500-style filled data, so the mesh-animation payload is much larger than the
	// others.
	const FilledValue<MeshAnimation> Frames(true, 500);
	const FilledValue<SceneStatus> Status;
	Client.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(GarmentMesh, Mesh.Value)));
	Client.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarJoints, Joints.Value)));
	Client.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(GarmentFrames, Frames.Value)));
	Client.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, Encode(Status.Value)));
	// The path holds non-ASCII characters, so the wide string must come back unchanged through the
	// encoding.
	Client.Inject(MakeFrame(WeftaMessage::UsdUpdate, Encode(std::wstring(L"C:\\Scenes\\\u00e9t\u00e9.usd"))));
	EXPECT_TRUE(Client.LastMesh == Mesh.Value);
	EXPECT_TRUE(Client.LastJointAnimation == Joints.Value);
	EXPECT_TRUE(Client.LastMeshAnimation == Frames.Value);
	EXPECT_EQ(Client.LastStatus, Status.Value);
	EXPECT_EQ(Client.LastPath, L"C:\\Scenes\\\u00e9t\u00e9.usd");
}

// Objects are decoded into the memory of the previous one: nothing of an earlier, larger object,
// or of one that failed half-way, may show through.
TEST(ClientDispatch, EachObjectArrivesAloneAfterLargerOrBrokenOnes)
{
	FRecordingClient Client;
	const FilledValue<SurfaceMesh> Large;
	SurfaceMesh Small;
	// Small has fewer surfaces and materials than Large. Any entry left over from Large would
	// break the equality below.
	Small.Surfaces.resize(1);
	Small.Surfaces[0].Name = "small";
	Small.Materials[5].Name = "only";
	const FilledValue<JointAnimation> LargeJoints;
	const JointAnimation SmallJoints;

	Client.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(GarmentMesh, Large.Value)));
	// Decoding Small right after Large must drop everything Large had beyond Small.
	Client.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarMesh, Small)));
	EXPECT_TRUE(Client.LastMesh == Small);

	::testing::internal::CaptureStderr();
	const std::string Broken = MakeFrame(WeftaMessage::ObjectData, EncodeAll(GarmentMesh, Large.Value));
	// Dropping the last three bytes makes the decode fail part-way. The next Small must still
	// arrive whole.
	Client.Inject(Broken.substr(0, Broken.size() - 3));
	::testing::internal::GetCapturedStderr();
	Client.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarMesh, Small)));
	EXPECT_TRUE(Client.LastMesh == Small);

	Client.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarJoints, LargeJoints.Value)));
	Client.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarJoints, SmallJoints)));
	EXPECT_TRUE(Client.LastJointAnimation == SmallJoints);
	// Five calls: the broken frame calls nothing, and each of the other five injected frames calls
	// once.
	EXPECT_EQ(Client.Calls.size(), 5u);
}

TEST(ServerDispatch, EachMessageReachesItsRegistryOnly)
{
	const PackingOptions Packing{true, false};
	const std::string Anything = ByteWriter().I32(4).I32(2).U64(0).Bytes;
	// UpdateAll asks for the garment mesh, then the avatar mesh. An object request carries an
	// ObjectTypeInfo followed by PackingOptions. An export reaches the callback only for joint
	// animation data. A one-byte UpdateAll payload, shorter than the two-byte PackingOptions,
	// calls nothing.
	const FDispatchCase Cases[] = {
		{"Wefta state on", MakeFrame(WeftaMessage::WeftaState, Encode(true)), {"Wefta on"}},
		{"Wefta state off", MakeFrame(WeftaMessage::WeftaState, Encode(false)), {"Wefta off"}},
		{"UpdateAll", MakeFrame(WeftaMessage::UpdateAll, Encode(Packing)), {"UpdateScene 2/2", "UpdateScene 4/2"}},
		{"object request", MakeFrame(WeftaMessage::ObjectData, EncodeAll(AvatarJoints, Packing)), {"UpdateScene 4/1"}},
		{"scene status request", MakeFrame(WeftaMessage::SceneStatusUpdate, ""), {"UpdateSceneStatus"}},
		{"joint animation export",
			MakeFrame(WeftaMessage::ExportJointAnimation, EncodeAll(AvatarJoints, JointAnimation())),
			{"JointAnimation 4/1"}},
		{"export of a surface mesh",
			MakeFrame(WeftaMessage::ExportJointAnimation, EncodeAll(AvatarMesh, SurfaceMesh())), {}},
		{"export of a mesh animation",
			MakeFrame(WeftaMessage::ExportJointAnimation, EncodeAll(GarmentFrames, MeshAnimation())), {}},
		{"USD update", MakeFrame(WeftaMessage::UsdUpdate, Encode(USDWeftaOptions())), {"UsdUpdate"}},
		{"USD avatar file path", MakeFrame(WeftaMessage::UsdAvatarFilePath, Encode(std::wstring(L"/a.usd"))),
			{"UsdAvatarFilePath"}},
		{"None", MakeFrame(WeftaMessage::None, Anything), {}},
		{"an id beyond the protocol", MakeFrame(static_cast<WeftaMessage>(8), Anything), {}},
		{"a large id", MakeFrame(static_cast<WeftaMessage>(0x7fffffff), Anything), {}},
		{"UpdateAll without its options", MakeFrame(WeftaMessage::UpdateAll, std::string("\1", 1)), {}},
	};
	// Each case gets a fresh server, with stderr captured and discarded as on the client.
	for (const FDispatchCase& Case : Cases)
	{
		FRecordingServer Server;
		::testing::internal::CaptureStderr();
		Server.Inject(Case.Frame);
		::testing::internal::GetCapturedStderr();
		EXPECT_EQ(Server.Calls, Case.ExpectedCalls) << Case.Name;
	}
}

TEST(ServerDispatch, CallbacksGetTheDecodedValues)
{
	FRecordingServer Server;
	const FilledValue<JointAnimation> Joints;
	const FilledValue<USDWeftaOptions> Options;
	// The request's packing is the reverse of the table's {true, false}, so swapped fields would
	// show.
	Server.Inject(MakeFrame(WeftaMessage::ObjectData, EncodeAll(GarmentMesh, PackingOptions{false, true})));
	EXPECT_EQ(Server.LastPacking, (PackingOptions{false, true}));
	Server.Inject(MakeFrame(WeftaMessage::ExportJointAnimation, EncodeAll(AvatarJoints, Joints.Value)));
	EXPECT_TRUE(Server.LastJointAnimation == Joints.Value);
	// Decoding an empty animation over a filled one must leave no joints or frames behind.
	Server.Inject(MakeFrame(WeftaMessage::ExportJointAnimation, EncodeAll(AvatarJoints, JointAnimation())));
	EXPECT_TRUE(Server.LastJointAnimation == JointAnimation()) << "nothing of the previous animation remains";
	// Expected is the encoding of Options.Value and is used directly as the payload here.
	Server.Inject(MakeFrame(WeftaMessage::UsdUpdate, Options.Expected));
	EXPECT_EQ(Server.LastUsdOptions, Options.Value);
	// The character outside the basic plane is encoded as a UTF-16 surrogate pair, as the layout
	// tests show. It must come back as the same single character.
	Server.Inject(MakeFrame(WeftaMessage::UsdAvatarFilePath, Encode(std::wstring(L"/avatars/a\U0001F600.usd"))));
	EXPECT_EQ(Server.LastPath, L"/avatars/a\U0001F600.usd");
}

// Each callback answers for the garment and the avatar before the next callback is called.
TEST(ServerDispatch, UpdateAllCallsEachCallbackForBothObjectsInTurn)
{
	// A plain server, so only the two callbacks below are registered.
	FInjectingServer Server;
	std::vector<std::string> Calls;
	std::vector<PackingOptions> Packings;
	for (const char* Name : {"A", "B"})
	{
		// Name is captured by value because the loop variable changes between iterations.
		Server.AddUpdateSceneCallback(
			[&Calls, &Packings, Name](const ObjectTypeInfo& Info, const PackingOptions& Packing) {
			Calls.push_back(std::string(Name) +
				(Info == GarmentMesh         ? " garment"
						: Info == AvatarMesh ? " avatar"
											 : " other"));
			Packings.push_back(Packing);
		});
	}
	Server.Inject(MakeFrame(WeftaMessage::UpdateAll, Encode(PackingOptions{true, true})));
	// The outer loop runs over callbacks and the inner one over the two objects. Every call gets
	// the same decoded options.
	EXPECT_EQ(Calls, (std::vector<std::string>{"A garment", "A avatar", "B garment", "B avatar"}));
	EXPECT_EQ(Packings, std::vector<PackingOptions>(4, PackingOptions{true, true}));
}

TEST(ClientDispatch, EveryCallbackOfARegistryGetsTheSameValue)
{
	// Three callbacks on one registry. Each must receive an equal SceneStatus from the one decoded
	// frame.
	FInjectingClient Client;
	std::vector<SceneStatus> Seen;
	for (int Index = 0; Index < 3; ++Index)
	{
		Client.AddObjectInfoReceiveCallback([&Seen](const SceneStatus& Status) {
			Seen.push_back(Status);
		});
	}
	const FilledValue<SceneStatus> Status;
	Client.Inject(MakeFrame(WeftaMessage::SceneStatusUpdate, Status.Expected));
	EXPECT_EQ(Seen, std::vector<SceneStatus>(3, Status.Value));
}
} // namespace
} // namespace ZevWeftaCoreTests
