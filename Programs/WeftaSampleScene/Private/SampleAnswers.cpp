// Copyright ZEV. All Rights Reserved.

#include <algorithm>
#include <array>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>

#include "WeftaEncoding.h"
#include "WeftaSampleScene.h"

namespace ZevWeftaSample
{
namespace
{
/** Counts the bytes written to it and keeps none. */
class FByteCounter : public std::streambuf
{
public:
	uint64_t GetCount() const { return Count; }

protected:
	// Called for single characters because the stream has no buffer. Each one is counted and no
	// failure is ever reported.
	int_type overflow(int_type Char) override
	{
		if (!traits_type::eq_int_type(Char, traits_type::eof()))
		{
			++Count;
		}
		// not_eof keeps the stream from seeing a failure, even when it is passed eof.
		return traits_type::not_eof(Char);
	}

	std::streamsize xsputn(const char_type*, std::streamsize Size) override
	{
		// Bulk writes are counted by their size without copying any bytes.
		Count += uint64_t(Size);
		return Size;
	}

private:
	uint64_t Count = 0;
};

template <typename WriteFunction>
uint64_t CountEncodedBytes(WriteFunction&& Write)
{
	// The counter outlives the stream and archive. The inner block ends the archive before the
	// count is read, so any bytes it writes as it ends are counted too.
	FByteCounter Counter;
	{
		std::ostream Stream(&Counter);
		cereal::BinaryOutputArchive Archive(Stream);
		Write(Archive);
	}
	return Counter.GetCount();
}

// Builds the whole answer at the given scale just to measure it, so its cost grows with the scale.
uint64_t EncodedAnswerBytes(const ObjectTypeInfo& Info, int32_t Scale)
{
	switch (Info.DataType)
	{
		case WeftaDataType::SurfaceMeshData:
		{
			const SurfaceMesh Mesh = BuildSampleMesh(Info.ObjectType, Scale);
			return CountEncodedBytes([&](cereal::BinaryOutputArchive& Archive) {
				WriteSurfaceMeshRecord(Archive, Info, Mesh);
			});
		}
		case WeftaDataType::MeshAnimationData:
			if (const std::optional<MeshAnimation> Animation = BuildSampleMeshAnimationOf(Info.ObjectType, Scale))
			{
				return CountEncodedBytes([&](cereal::BinaryOutputArchive& Archive) {
					WriteMeshAnimationRecord(Archive, Info, *Animation);
				});
			}
			// 0 when the object type has no answer of this kind.
			return 0;
		case WeftaDataType::JointAnimationData:
			if (const std::optional<JointAnimation> Animation = BuildSampleJointAnimationOf(Info.ObjectType, Scale))
			{
				return CountEncodedBytes([&](cereal::BinaryOutputArchive& Archive) {
					WriteJointAnimationRecord(Archive, Info, *Animation);
				});
			}
			return 0;
	}
	return 0;
}

/** Vertices of the garment and the avatar at scales 1 and 2, from which every other scale follows. */
struct FVertexCounts
{
	int64_t Garment[2] = {};
	int64_t Avatar[2] = {};

	static const FVertexCounts& Get()
	{
		// Built on the first call only: four meshes, the garment and avatar at scales 1 and 2.
		static const FVertexCounts Counts = [] {
			FVertexCounts Result;
			for (int32_t Scale = 1; Scale <= 2; ++Scale)
			{
				// Index Scale - 1, so [0] holds the count at scale 1 and [1] the count at scale 2.
				Result.Garment[Scale - 1] = int64_t(Summarize(BuildSampleGarment(Scale)).Vertices);
				Result.Avatar[Scale - 1] = int64_t(Summarize(BuildSampleAvatar(Scale)).Vertices);
			}
			return Result;
		}();
		return Counts;
	}
};

const int64_t* FindVertexCounts(WeftaObjectType ObjectType)
{
	switch (ObjectType)
	{
		case WeftaObjectType::Garment:
			return FVertexCounts::Get().Garment;
		case WeftaObjectType::Avatar:
			return FVertexCounts::Get().Avatar;
		default:
			// Other object types have no counts, and the callers below then give 0.
			return nullptr;
	}
}

/**
 * Encoded sizes of one answer at the scales 1 to 3. The payload grows by the same number of bytes
 * per scale step, except for the skin weights, whose number per ring changes with the rings'
 * places along a bone; the larger of the two steps seen, and a margin, cover that.
 */
struct FAnswerGrowth
{
	uint64_t AtScaleOne = 0;
	uint64_t PerScale = 0;
};

// A 1% margin on top of the linear estimate.
constexpr long double EstimateMargin = 1.01L;

FAnswerGrowth MeasureGrowth(const ObjectTypeInfo& Info)
{
	std::array<uint64_t, 3> Sizes{};
	// Builds and encodes the answer once each at scales 1, 2 and 3.
	for (int32_t Scale = 1; Scale <= 3; ++Scale)
	{
		Sizes[std::size_t(Scale - 1)] = EncodedAnswerBytes(Info, Scale);
	}
	// For example, sizes 1000, 1300 and 1620 give steps of 300 and 320, so PerScale is 320.
	return {Sizes[0], std::max(Sizes[1] - Sizes[0], Sizes[2] - Sizes[1])};
}
} // namespace

int64_t GetSampleVerticesPerScale(WeftaObjectType ObjectType)
{
	const int64_t* Counts = FindVertexCounts(ObjectType);
	// The number of vertices added by each scale step.
	return Counts ? Counts[1] - Counts[0] : 0;
}

int64_t CountSampleVertices(WeftaObjectType ObjectType, int32_t Scale)
{
	const int64_t* Counts = FindVertexCounts(ObjectType);
	// Scales below 1 count as 1. With counts 100 and 160, scale 4 gives 100 + 3 × 60 = 280.
	return Counts ? Counts[0] + int64_t(std::max(1, Scale) - 1) * (Counts[1] - Counts[0]) : 0;
}

int32_t GetMaxSampleScale()
{
	// The largest N at which both meshes' vertex counts still fit in an int32_t. With 100 vertices
	// at scale 1 and 60 per step, the spare room is 2147483547, 2147483547 / 60 = 35791392, and
	// the result is 35791393, whose count of 2147483620 fits.
	static const int32_t MaxScale = [] {
		int64_t Result = std::numeric_limits<int32_t>::max();
		for (const WeftaObjectType ObjectType : {WeftaObjectType::Garment, WeftaObjectType::Avatar})
		{
			const int64_t Spare = int64_t(std::numeric_limits<int32_t>::max()) - CountSampleVertices(ObjectType, 1);
			Result = std::min(Result, 1 + Spare / GetSampleVerticesPerScale(ObjectType));
		}
		return int32_t(Result);
	}();
	return MaxScale;
}

void CheckSampleScale(int32_t Scale)
{
	// The vertex counts that give the largest scale are measured at the scales 1 and 2, which
	// always fit; asking for the limit there would ask for it while it is being worked out.
	if (Scale > 2 && Scale > GetMaxSampleScale())
	{
		// A scale above the limit is refused before any mesh is built.
		throw std::out_of_range("the sample scene's scale " + std::to_string(Scale) + " is above its largest, " +
			std::to_string(GetMaxSampleScale()));
	}
}

SurfaceMesh BuildSampleMesh(WeftaObjectType ObjectType, int32_t Scale)
{
	switch (ObjectType)
	{
		case WeftaObjectType::Garment:
			return BuildSampleGarment(Scale);
		case WeftaObjectType::Avatar:
			return BuildSampleAvatar(Scale);
		default:
			// Any other object type gets an empty mesh.
			return SurfaceMesh();
	}
}

std::optional<MeshAnimation> BuildSampleMeshAnimationOf(WeftaObjectType ObjectType, int32_t Scale)
{
	switch (ObjectType)
	{
		case WeftaObjectType::Garment:
			// The garment turns rigidly, while the avatar's mesh animation is skinned from its
			// joint frames.
			return BuildSampleMeshAnimation(BuildSampleGarment(Scale));
		case WeftaObjectType::Avatar:
			return BuildSkinnedMeshAnimation(BuildSampleAvatar(Scale));
		default:
			return std::nullopt;
	}
}

std::optional<JointAnimation> BuildSampleJointAnimationOf(WeftaObjectType ObjectType, int32_t Scale)
{
	// Only the avatar has a joint animation.
	if (ObjectType != WeftaObjectType::Avatar)
	{
		return std::nullopt;
	}
	return BuildSampleJointAnimation(BuildSampleAvatar(Scale));
}

SceneStatus BuildSampleSceneStatus()
{
	SceneStatus Status;
	// A fixed status: every flag set and the shared frame count, whatever the scale.
	Status.bHasGarment = true;
	Status.bHasGarmentAnimation = true;
	Status.bHasAvatar = true;
	Status.bHasAvatarAnimation = true;
	Status.bHasAvatarSkeleton = true;
	Status.FrameCount = AnimationFrameCount;
	return Status;
}

std::vector<ObjectTypeInfo> ListSampleAnswers()
{
	// Five answers. EstimatePeerMemoryNeed keeps the first of equal sizes, so this order decides
	// ties.
	return {
		{WeftaObjectType::Garment, WeftaDataType::SurfaceMeshData},
		{WeftaObjectType::Avatar, WeftaDataType::SurfaceMeshData},
		{WeftaObjectType::Garment, WeftaDataType::MeshAnimationData},
		{WeftaObjectType::Avatar, WeftaDataType::MeshAnimationData},
		{WeftaObjectType::Avatar, WeftaDataType::JointAnimationData},
	};
}

uint64_t EstimateAnswerBytes(const ObjectTypeInfo& Info, int32_t Scale)
{
	// On the first call, every listed answer is built and encoded at scales 1 to 3, which is 15
	// builds, all done before any estimate is returned.
	static const std::vector<std::pair<ObjectTypeInfo, FAnswerGrowth>> Growths = [] {
		std::vector<std::pair<ObjectTypeInfo, FAnswerGrowth>> Result;
		for (const ObjectTypeInfo& Answer : ListSampleAnswers())
		{
			Result.emplace_back(Answer, MeasureGrowth(Answer));
		}
		return Result;
	}();
	for (const auto& [Answer, Growth] : Growths)
	{
		// Answers are matched by object type and data type only.
		if (Answer.ObjectType == Info.ObjectType && Answer.DataType == Info.DataType)
		{
			// The arithmetic is done in long double so that large scales do not overflow. With
			// AtScaleOne 1000, PerScale 320 and scale 10: (1000 + 9 × 320) × 1.01 = 3918.8.
			const long double Estimate =
				(static_cast<long double>(Growth.AtScaleOne) +
					static_cast<long double>(std::max(1, Scale) - 1) * static_cast<long double>(Growth.PerScale)) *
				EstimateMargin;
			// Estimates past the uint64_t range are clamped. Otherwise the value is truncated and
			// 1 is added, so 3918.8 becomes 3919.
			return Estimate >= static_cast<long double>(std::numeric_limits<uint64_t>::max())
				? std::numeric_limits<uint64_t>::max()
				: static_cast<uint64_t>(Estimate) + 1;
		}
	}
	// An empty surface mesh still answers: its record is small and does not grow.
	return Info.DataType == WeftaDataType::SurfaceMeshData ? EncodedAnswerBytes(Info, 1) : 0;
}
} // namespace ZevWeftaSample
