// Copyright ZEV. All Rights Reserved.

// 8-bit pictures arrive as RGBA and are stored as BGRA: the first and third byte of each whole
// pixel trade places, and a trailing part of a pixel stays as it is.

#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <vector>

#include "Utils/ZEVWeftaEditorTextureConversion.h"

namespace ZEVWeftaEditorTests
{
namespace
{
struct FSwapCase
{
	const char* Name;
	std::vector<uint8> Bytes;
	std::vector<uint8> Expected;
};

const FSwapCase SwapCases[] = {
	{"Empty", {}, {}},
	{"PartOfAPixel", {1, 2, 3}, {1, 2, 3}},
	{"OnePixel", {10, 20, 30, 40}, {30, 20, 10, 40}},
	{"OnePixelAndOneByte", {10, 20, 30, 40, 50}, {30, 20, 10, 40, 50}},
	{"OnePixelAndTwoBytes", {10, 20, 30, 40, 50, 60}, {30, 20, 10, 40, 50, 60}},
	{"OnePixelAndThreeBytes", {10, 20, 30, 40, 50, 60, 70}, {30, 20, 10, 40, 50, 60, 70}},
	{"TwoPixels", {1, 2, 3, 4, 5, 6, 7, 8}, {3, 2, 1, 4, 7, 6, 5, 8}},
	{"ThreePixels", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12}},
	{"ThreePixelsAndThreeBytes", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
		{3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 13, 14, 15}},
	{"AllBitsSet", {255, 0, 255, 0, 0, 255, 0, 255}, {255, 0, 255, 0, 0, 255, 0, 255}},
};

void PrintTo(const FSwapCase& Case, std::ostream* Out)
{
	*Out << Case.Name;
}

class FPixelSwapTest : public testing::TestWithParam<FSwapCase>
{
};

TEST_P(FPixelSwapTest, SwapsRedAndBlueOfEveryWholePixel)
{
	std::vector<uint8> Bytes = GetParam().Bytes;
	UE::ZEVWeftaEditor::TextureConversion::SwapRedAndBlue(Bytes.data(), static_cast<int64>(Bytes.size()));
	EXPECT_EQ(Bytes, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FPixelSwapTest, testing::ValuesIn(SwapCases),
	[](const testing::TestParamInfo<FSwapCase>& Info) {
	return std::string(Info.param.Name);
});

// The swap works in place on a buffer of any alignment.
TEST(PixelSwap, AnUnalignedBufferIsSwappedLikeAnAlignedOne)
{
	std::vector<uint8> Buffer = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
	UE::ZEVWeftaEditor::TextureConversion::SwapRedAndBlue(Buffer.data() + 1, 12);
	EXPECT_EQ(Buffer, (std::vector<uint8>{0, 3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12}));
}
} // namespace
} // namespace ZEVWeftaEditorTests
