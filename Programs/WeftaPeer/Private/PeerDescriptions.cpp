// Copyright ZEV. All Rights Reserved.

#include "PeerDescriptions.h"

#include <cstdio>
#include <filesystem>

#include "WeftaSampleScene.h"

using namespace ZevWeftaCore;

namespace
{
const char* YesNo(bool bValue)
{
	return bValue ? "yes" : "no";
}
} // namespace

std::string DescribeObject(const ObjectTypeInfo& Info)
{
	std::string Type;
	// Four types are named. Any other value prints its number, as in "object type 7".
	switch (Info.ObjectType)
	{
		case WeftaObjectType::Garment:
			Type = "garment";
			break;
		case WeftaObjectType::Avatar:
			Type = "avatar";
			break;
		case WeftaObjectType::Outfit:
			Type = "outfit";
			break;
		case WeftaObjectType::Prop:
			Type = "prop";
			break;
		default:
			Type = "object type " + std::to_string(static_cast<int32_t>(Info.ObjectType));
			break;
	}
	// The switch has no default, so a data type it does not list falls through to the return
	// below, as in "garment data type 5".
	switch (Info.DataType)
	{
		case WeftaDataType::SurfaceMeshData:
			return Type + " surface mesh";
		case WeftaDataType::MeshAnimationData:
			return Type + " mesh animation";
		case WeftaDataType::JointAnimationData:
			return Type + " joint animation";
	}
	return Type + " data type " + std::to_string(static_cast<int32_t>(Info.DataType));
}

std::string DescribePacking(const PackingOptions& Packing)
{
	// For example, "weld on, unified material off".
	return std::string("weld ") + (Packing.bWeld ? "on" : "off") + ", unified material " +
		(Packing.bUnifiedMaterial ? "on" : "off");
}

std::string DescribeMesh(const SurfaceMesh& Mesh)
{
	// The counts come from Summarize, so this text and the summary always agree.
	const ZevWeftaSample::FSurfaceMeshSummary Summary = ZevWeftaSample::Summarize(Mesh);
	return std::to_string(Summary.Surfaces) + " surfaces, " + std::to_string(Summary.Vertices) + " vertices, " +
		std::to_string(Summary.Triangles) + " triangles, " + std::to_string(Summary.Materials) + " materials, " +
		std::to_string(Summary.Images) + " images, " + std::to_string(Summary.Joints) + " joints";
}

std::string DescribeChecksum(const JointAnimation& Animation)
{
	char Text[32];
	// Zero-padded to 16 hexadecimal digits, which fits the 32-character buffer with its
	// terminator.
	std::snprintf(
		Text, sizeof(Text), "%016llx", static_cast<unsigned long long>(ZevWeftaSample::ChecksumPoses(Animation)));
	return Text;
}

std::string DescribeJointAnimation(const ObjectTypeInfo& Info, const JointAnimation& Animation)
{
	// The span from the first frame's time to the last's. One frame gives 0.00, and times from 0.0
	// to 2.5 give "2.50".
	const double Duration =
		Animation.Frames.empty() ? 0.0 : Animation.Frames.back().Time - Animation.Frames.front().Time;
	char Seconds[32];
	std::snprintf(Seconds, sizeof(Seconds), "%.2f", Duration);
	// Taken from the first frame. With no frames it falls back to the mesh's joint count.
	const std::size_t Joints =
		Animation.Frames.empty() ? Animation.Mesh.Joints.size() : Animation.Frames.front().Joints.size();
	return DescribeObject(Info) + ", " + std::to_string(Animation.Frames.size()) + " frames over " + Seconds + " s, " +
		std::to_string(Joints) + " joints per frame, mesh of " + DescribeMesh(Animation.Mesh) +
		(Animation.bFromMetahuman ? ", from a MetaHuman" : "") + ", poses " + DescribeChecksum(Animation);
}

std::string DescribeStatus(const SceneStatus& Status)
{
	return std::string("garment ") + YesNo(Status.bHasGarment) + ", garment animation " +
		YesNo(Status.bHasGarmentAnimation) + ", avatar " + YesNo(Status.bHasAvatar) + ", avatar animation " +
		YesNo(Status.bHasAvatarAnimation) + ", avatar skeleton " + YesNo(Status.bHasAvatarSkeleton) + ", " +
		std::to_string(Status.FrameCount) + " frames";
}

std::string DescribePath(const std::wstring& Path)
{
	try
	{
		// Turning the wide path into a narrow string can throw when a character cannot be
		// represented, and that case is caught below.
		return std::filesystem::path(Path).string();
	}
	catch (const std::exception&)
	{
		return "(a path that cannot be shown)";
	}
}
