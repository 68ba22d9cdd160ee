// Copyright ZEV. All Rights Reserved.

// What an endpoint keeps between messages: buffers and decoded objects up to KeptBufferLimit stay
// for the next message, larger ones are given back once their message is handled, so a large
// Update does not leave a second copy of itself behind.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AllocationProbe.h"
#include "EndpointTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
const ObjectTypeInfo MeshInfo{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData};
const ObjectTypeInfo JointInfo{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData};

/** A mesh whose payload is about Bytes bytes, nearly all of it one block of positions. */
SurfaceMesh MeshOfSize(std::size_t Bytes)
{
	SurfaceMesh Mesh;
	Mesh.Surfaces.emplace_back().Positions.resize(Bytes / sizeof(Vec3), Vec3{1.0f, 2.0f, 3.0f});
	return Mesh;
}

std::size_t PositionBytes(const SurfaceMesh& Mesh)
{
	return Mesh.Surfaces[0].Positions.size() * sizeof(Vec3);
}

struct FKeptCase
{
	const char* Name;
	std::size_t PayloadBytes;
	bool bKept;
};

void PrintTo(const FKeptCase& Case, std::ostream* Stream)
{
	*Stream << Case.Name;
}

std::string CaseName(const ::testing::TestParamInfo<FKeptCase>& Info)
{
	return Info.param.Name;
}

const FKeptCase KeptCases[] = {
	{"AtTheLimit", KeptBufferLimit - 4096, true},
	{"AboveTheLimit", KeptBufferLimit + (1u << 20), false},
};

class KeptDecodeTarget : public ::testing::TestWithParam<FKeptCase>
{
};

/** Largest allocation made while the endpoint handles Frame a second time. */
template <typename EndpointType>
std::size_t LargestAllocationOfRepeat(EndpointType& Endpoint, const std::string& Frame)
{
	Endpoint.Inject(Frame);
	ScopedAllocationProbe Probe;
	Endpoint.Inject(Frame);
	return Probe.LargestAllocation();
}

TEST_P(KeptDecodeTarget, ClientKeepsTheMeshMemoryOnlyUpToTheLimit)
{
	const SurfaceMesh Mesh = MeshOfSize(GetParam().PayloadBytes);
	FInjectingClient Client;
	int Calls = 0;
	Client.AddSurfaceMeshReceiveCallback([&](const ObjectTypeInfo&, const SurfaceMesh& Received) {
		++Calls;
		EXPECT_TRUE(Received == Mesh);
	});
	const std::size_t Largest =
		LargestAllocationOfRepeat(Client, MakeFrame(WeftaMessage::ObjectData, EncodeAll(MeshInfo, Mesh)));
	EXPECT_EQ(Calls, 2);
	if (GetParam().bKept)
	{
		EXPECT_LT(Largest, 4096u) << "the second mesh should be decoded into the memory of the first";
	}
	else
	{
		EXPECT_GE(Largest, PositionBytes(Mesh)) << "the first mesh's memory should have been released";
	}
}

TEST_P(KeptDecodeTarget, ServerKeepsTheJointAnimationMemoryOnlyUpToTheLimit)
{
	JointAnimation Animation;
	Animation.Mesh = MeshOfSize(GetParam().PayloadBytes);
	Animation.Frames.resize(2);
	FInjectingServer Server;
	int Calls = 0;
	Server.AddJointAnimationReceiveCallback([&](const ObjectTypeInfo&, const JointAnimation& Received) {
		++Calls;
		EXPECT_TRUE(Received == Animation);
	});
	const std::size_t Largest = LargestAllocationOfRepeat(
		Server, MakeFrame(WeftaMessage::ExportJointAnimation, EncodeAll(JointInfo, Animation)));
	EXPECT_EQ(Calls, 2);
	if (GetParam().bKept)
	{
		EXPECT_LT(Largest, 4096u);
	}
	else
	{
		EXPECT_GE(Largest, PositionBytes(Animation.Mesh));
	}
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeptDecodeTarget, ::testing::ValuesIn(KeptCases), CaseName);

TEST(KeptDecodeTargetOnFailure, ALargeMeshThatFailsToDecodeIsReleasedToo)
{
	const SurfaceMesh Mesh = MeshOfSize(KeptBufferLimit + (1u << 20));
	FInjectingClient Client;
	Client.AddSurfaceMeshReceiveCallback([](const ObjectTypeInfo&, const SurfaceMesh&) {
		ADD_FAILURE() << "a mesh that does not decode reaches no callback";
	});
	// Cut inside the second surface, after the first one's positions have been decoded.
	SurfaceMesh TwoSurfaces = Mesh;
	TwoSurfaces.Surfaces.emplace_back().Name = "second";
	std::string Payload = EncodeAll(MeshInfo, TwoSurfaces);
	Payload.resize(Payload.size() - 50);
	EXPECT_GE(LargestAllocationOfRepeat(Client, MakeFrame(WeftaMessage::ObjectData, Payload)), PositionBytes(Mesh));
}

/** A server with a tap on the topic it publishes on; the tap is the subscriber that makes it sendable. */
class FKeptSendServer : public WeftaServer
{
public:
	using WeftaServer::keptSendBufferBytes;
};

/** A server whose topic has a tap, the subscriber that makes it sendable. */
class KeptSendBuffer : public ::testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(Server.Create(Topic));
		ASSERT_TRUE(WaitFor([&] {
			return Server.IsDataSendable();
		}));
	}

	const std::string Topic = UniqueTopic("KeptSend");
	FWireTap Tap{Topic + ExportSuffix};
	FKeptSendServer Server;
};

// Messages other than objects are encoded into the endpoint's own send buffer.
TEST_F(KeptSendBuffer, IsKeptUpToTheLimitAndReleasedAboveIt)
{
	ASSERT_TRUE(Server.SendData(WeftaMessage::ObjectData, std::wstring(1u << 20, L'o')));
	EXPECT_GE(Server.keptSendBufferBytes(), 1u << 20) << "an ordinary payload's buffer stays for the next send";

	const std::wstring Large(KeptBufferLimit, L'l');
	ASSERT_TRUE(Server.SendData(WeftaMessage::ObjectData, Large));
	EXPECT_EQ(Server.keptSendBufferBytes(), 0u) << "a buffer grown beyond the limit is released after its send";

	const std::vector<FWireTap::FFrame> Frames = Tap.WaitForFrames(2);
	ASSERT_EQ(Frames.size(), 2u);
	EXPECT_EQ(Frames[1].Bytes, MakeFrame(WeftaMessage::ObjectData, Encode(Large)));
}

// Objects are encoded straight into the middleware's memory for the sample, small ones (in a
// chunk) and large ones (in the memory file) alike: the endpoint keeps no buffer for them, and
// the bytes on the wire are the same.
TEST_F(KeptSendBuffer, ObjectsLeaveNothingInTheSendBuffer)
{
	const SurfaceMesh Small = MeshOfSize(1u << 10);
	const SurfaceMesh Large = MeshOfSize(KeptBufferLimit + (1u << 20));
	ASSERT_TRUE(Server.SendData(WeftaMessage::ObjectData, MeshInfo, Small));
	ASSERT_TRUE(Server.SendData(WeftaMessage::ObjectData, MeshInfo, Large));
	EXPECT_EQ(Server.keptSendBufferBytes(), 0u);

	const std::vector<FWireTap::FFrame> Frames = Tap.WaitForFrames(2);
	ASSERT_EQ(Frames.size(), 2u);
	EXPECT_EQ(Frames[0].Bytes, MakeFrame(WeftaMessage::ObjectData, EncodeAll(MeshInfo, Small)));
	EXPECT_EQ(Frames[1].Bytes, MakeFrame(WeftaMessage::ObjectData, EncodeAll(MeshInfo, Large)));
}
} // namespace
} // namespace ZevWeftaCoreTests
