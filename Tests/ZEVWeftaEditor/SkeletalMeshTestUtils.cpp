// Copyright ZEV. All Rights Reserved.

#include "SkeletalMeshTestUtils.h"

#include "Rendering/SkeletalMeshModel.h"
#include "Utils/ZEVWeftaEditorUtils.h"

namespace ZEVWeftaEditorTests
{
// Part1 is left at its default, so the joint sits at its parent; tests that need an offset set
// Part1 afterwards.
ZevWeftaCore::Joint MakeJoint(const std::string& Name, int32 Parent)
{
	ZevWeftaCore::Joint Joint;
	Joint.Name = Name;
	Joint.ParentIndex = Parent;
	Joint.Pose.Part2 = {1.0f, 1.0f, 1.0f};
	Joint.Pose.Part3 = {0.0f, 0.0f, 0.0f, 1.0f};
	return Joint;
}

// Parent Index - 1 makes joint 0 the root with -1; for Count 3 this gives Bone0(-1), Bone1(0),
// Bone2(1).
std::vector<ZevWeftaCore::Joint> MakeJointChain(int32 Count)
{
	std::vector<ZevWeftaCore::Joint> Joints;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Joints.push_back(MakeJoint("Bone" + std::to_string(Index), Index - 1));
	}
	return Joints;
}

// The UV is the position divided by four, so each index gets a distinct UV; for example index 5
// sits at (1, 1, 0) with UV (0.25, 0.25).
ZevWeftaCore::Surface MakeSurface(int32 Count, std::vector<int32_t> Indices, int32 MaterialId)
{
	ZevWeftaCore::Surface Surface;
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const float X = static_cast<float>(Index % 4);
		const float Y = static_cast<float>(Index / 4);
		Surface.Positions.push_back({X, Y, 0.0f});
		Surface.Normals.push_back({0.0f, 0.0f, 1.0f});
		Surface.UVs.push_back({X / 4.0f, Y / 4.0f});
	}
	ZevWeftaCore::SurfaceGroup Group;
	Group.MaterialId = MaterialId;
	Group.Indices = std::move(Indices);
	Surface.Groups.push_back(std::move(Group));
	return Surface;
}

// Passes the builder's return value through; a refused mesh still returns true and shows only as a
// null Data.SkeletalMesh.
bool FSkeletalMeshTest::Build(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name)
{
	return ZEVEditorUtils::SurfaceMeshToSkeletalMeshData(Mesh, Name, &Data);
}

const FSkeletalMeshLODModel& FSkeletalMeshTest::GetLODModel() const
{
	// Halts on a missing mesh, so tests assert Data.SkeletalMesh first; only LOD 0 is read.
	check(Data.SkeletalMesh);
	return Data.SkeletalMesh->GetImportedModel()->LODModels[0];
}

TArray<FString> FSkeletalMeshTest::GetProblemLines() const
{
	TArray<FString> Lines;
	for (const ZevWeftaCoreTests::FLogCapture::FLine& Line : Log.GetLines())
	{
		// The mask strips flag bits, and lower verbosity values are more severe, so warnings,
		// errors and fatal lines pass while display, log and verbose lines do not.
		if ((Line.Verbosity & ELogVerbosity::VerbosityMask) <= ELogVerbosity::Warning)
		{
			Lines.Add(Line.Text);
		}
	}
	return Lines;
}
} // namespace ZEVWeftaEditorTests
