// Copyright ZEV. All Rights Reserved.

// Every type of the message model: exact bytes, round trip and truncation.

#include <sstream>

#include <gtest/gtest.h>

#include "EncodingTestUtils.h"

namespace ZevWeftaCoreTests
{
namespace
{
/** Offset of the first differing byte, for readable failures. */
std::size_t FirstDifference(const std::string& A, const std::string& B)
{
	std::size_t Index = 0;
	while (Index < A.size() && Index < B.size() && A[Index] == B[Index])
	{
		++Index;
	}
	return Index;
}

template <typename T>
class EncodingOfEveryType : public ::testing::Test
{
};

using ModelTypes = ::testing::Types<bool, std::string, std::wstring, Vec2, Vec3, Vec4, Transform, ObjectTypeInfo,
	Surface, SurfaceGroup, Joint, SkinInfluence, SurfaceMesh, Image, MaterialChannelData, FurMapSlot, FurSettings,
	Material, MeshFrame, MeshAnimation, JointFrame, JointAnimation, SceneStatus, PackingOptions, USDWeftaOptions>;
TYPED_TEST_SUITE(EncodingOfEveryType, ModelTypes);

TYPED_TEST(EncodingOfEveryType, WritesEveryFieldInOrder)
{
	for (const bool bFirstBool : {true, false})
	{
		const FilledValue<TypeParam> Filled(bFirstBool);
		const std::string Bytes = Encode(Filled.Value);
		EXPECT_EQ(Bytes.size(), Filled.Expected.size());
		EXPECT_EQ(FirstDifference(Bytes, Filled.Expected), Filled.Expected.size()) << "first differing byte";
	}
}

TYPED_TEST(EncodingOfEveryType, ReadsBackWhatWasWritten)
{
	for (const bool bFirstBool : {true, false})
	{
		const FilledValue<TypeParam> Filled(bFirstBool);
		TypeParam Decoded{};
		Decode(Filled.Expected, Decoded);
		EXPECT_TRUE(Decoded == Filled.Value);

		// Reading into a value that already holds other data, with containers of other sizes,
		// leaves exactly the read value.
		TypeParam Reused = FilledValue<TypeParam>(!bFirstBool, 1000).Value;
		Decode(Filled.Expected, Reused);
		EXPECT_TRUE(Reused == Filled.Value);
	}
}

TYPED_TEST(EncodingOfEveryType, EveryTruncatedPayloadThrows)
{
	const std::string Bytes = FilledValue<TypeParam>().Expected;
	for (std::size_t Length = 0; Length < Bytes.size(); ++Length)
	{
		const std::string Truncated = Bytes.substr(0, Length);
		TypeParam Decoded{};
		EXPECT_THROW(Decode(Truncated, Decoded), cereal::Exception)
			<< "payload cut to " << Length << " of " << Bytes.size() << " bytes";

		// A plain archive cannot ask its stream for the bytes left; the short read itself must fail.
		std::istringstream Stream(Truncated);
		cereal::BinaryInputArchive Archive(Stream);
		EXPECT_THROW(Read(Archive, Decoded), cereal::Exception) << "plain archive, payload cut to " << Length;
	}
}
} // namespace
} // namespace ZevWeftaCoreTests
