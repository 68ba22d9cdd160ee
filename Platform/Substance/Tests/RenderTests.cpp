// Copyright ZEV. All Rights Reserved.

// Rendering writes one image per output into its texture, sized by "$outputsize" as log2 values
// and determined by the graph's inputs.

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "SubstanceAir/SubstanceAirGraphInstance.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

#include "SubstanceTestArchives.h"

namespace SubstanceTests
{
namespace
{
using SubstanceAir::FGraphInstance;

// Tests rendering the Fabric graph into textures. SetUp makes one transient texture per output, in
// output order, and hands each one to its output, so Textures[i] receives output i. The strong
// pointers keep the textures alive through garbage collection while the outputs point at them.
// RenderedPixels copies back what Render wrote into a texture's source, so it can be compared with
// the pixels RenderOutputPixels computes directly.
class FRenderTest : public testing::Test
{
protected:
	void SetUp() override
	{
		const TArray<uint8> Bytes = ToArchiveBytes(FabricArchive);
		Instance = MakeUnique<FGraphInstance>(SubstanceAir::ReadPackage(Bytes.GetData(), Bytes.Num())->Graphs[0]);
		for (SubstanceAir::FOutputInstance& Output : Instance->GetOutputs())
		{
			Textures.Emplace(NewObject<UTexture2D>(GetTransientPackage(), FName(*Output.Identifier)));
			Output.Texture = Textures.Last().Get();
		}
	}

	TArray<uint8> RenderedPixels(int32 OutputIndex) const
	{
		const UTexture2D* Texture = Textures[OutputIndex].Get();
		// Byte size of mip 0; a 32 by 8 BGRA8 image gives 32*8*4 = 1024.
		const int64 Size = Texture->Source.CalcMipSize(0);
		// Locking needs a non-const source, hence the const_cast. The unlock below must pair with
		// it.
		const uint8* Pixels = const_cast<UTexture2D*>(Texture)->Source.LockMipReadOnly(0, 0, 0);
		TArray<uint8> Copy;
		Copy.Append(Pixels, static_cast<int32>(Size));
		const_cast<UTexture2D*>(Texture)->Source.UnlockMip(0, 0, 0);
		return Copy;
	}

	TUniquePtr<FGraphInstance> Instance;
	TArray<TStrongObjectPtr<UTexture2D>> Textures;
};

TEST_F(FRenderTest, EveryOutputIsRenderedAtTheOutputSizeAsPowersOfTwo)
{
	// The log2 values 5 and 3 give 2^5 = 32 pixels wide and 2^3 = 8 high.
	ASSERT_TRUE(Instance->SetInputValue(TEXT("$outputsize"), {5.0f, 3.0f}));
	Instance->Render();
	EXPECT_EQ(Instance->GetRenderCount(), 1);
	for (const TStrongObjectPtr<UTexture2D>& Texture : Textures)
	{
		EXPECT_EQ(Texture->Source.GetSizeX(), 32);
		EXPECT_EQ(Texture->Source.GetSizeY(), 8);
		EXPECT_EQ(Texture->Source.GetFormat(), TSF_BGRA8);
	}
	// What Render wrote into baseColor's texture equals the pixels computed for baseColor
	// directly.
	EXPECT_EQ(RenderedPixels(0), Instance->RenderOutputPixels(TEXT("baseColor")));
	EXPECT_NE(RenderedPixels(0), RenderedPixels(1)) << "each output has an image of its own";
}

TEST_F(FRenderTest, OutputSizesOutsideTheRangeAreClamped)
{
	ASSERT_TRUE(Instance->SetInputValue(TEXT("$outputsize"), {-3.0f, 20.0f}));
	// -3 is clamped to log2 0, which gives 1 pixel, and 20 to log2 12, which gives 4096 pixels.
	EXPECT_EQ(Instance->GetOutputSize(), FIntPoint(1, 4096));
}

TEST_F(FRenderTest, TheImageFollowsTheInputsAndNothingElse)
{
	ASSERT_TRUE(Instance->SetInputValue(TEXT("$outputsize"), {4.0f, 4.0f}));
	const TArray<uint8> Before = Instance->RenderOutputPixels(TEXT("baseColor"));
	// The same inputs give the same bytes. Changing Roughness changes them, and setting 0.5 again
	// brings them back.
	EXPECT_EQ(Instance->RenderOutputPixels(TEXT("baseColor")), Before);
	ASSERT_TRUE(Instance->SetInputValue(TEXT("Roughness"), {0.75f}));
	EXPECT_NE(Instance->RenderOutputPixels(TEXT("baseColor")), Before);
	ASSERT_TRUE(Instance->SetInputValue(TEXT("Roughness"), {0.5f}));
	EXPECT_EQ(Instance->RenderOutputPixels(TEXT("baseColor")), Before);
}

TEST_F(FRenderTest, IntegerInputsTakeWholeValuesAndUnknownInputsAreRefused)
{
	ASSERT_TRUE(Instance->SetInputValue(TEXT("Pattern"), {4.6f}));
	// The integer input takes 4.6 as 5 and still reports success.
	EXPECT_EQ(*Instance->GetInputValue(TEXT("Pattern")), TArray<float>({5.0f}));
	EXPECT_FALSE(Instance->SetInputValue(TEXT("Shine"), {1.0f}));
	// A single component for the two-component "$outputsize" is refused, like an unknown
	// identifier.
	EXPECT_FALSE(Instance->SetInputValue(TEXT("$outputsize"), {9.0f}));
}
} // namespace
} // namespace SubstanceTests
