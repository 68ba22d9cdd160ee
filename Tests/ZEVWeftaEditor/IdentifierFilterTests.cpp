// Copyright ZEV. All Rights Reserved.

#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include "Utils/ZEVWeftaEditorAssetCreation.h"

namespace ZEVWeftaEditorTests
{
namespace
{
using UE::ZEVWeftaEditor::AssetCreation::StripToIdentifierChars;

TEST(StripToIdentifierChars, KeepsOnlyAsciiLettersDigitsAndUnderscores)
{
	struct FCase
	{
		const TCHAR* Input;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{TEXT("MI_Wool Blend (2)_Matte_7"), TEXT("MI_WoolBlend2_Matte_7")},
		{TEXT("Jersey-Knit.v3"), TEXT("JerseyKnitv3")},
		{TEXT("AZaz09_"), TEXT("AZaz09_")},
		// The characters just outside each kept range.
		{TEXT("/:@[`{^"), TEXT("")},
		{TEXT("Ärmel_Ünten"), TEXT("rmel_nten")},
		{TEXT("Шерсть"), TEXT("")},
		{TEXT("ウール"), TEXT("")},
		// A character outside the basic plane is two UTF-16 units; both go.
		{TEXT("Silk\U0001F9F5_1"), TEXT("Silk_1")},
		{TEXT(""), TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(StripToIdentifierChars(Case.Input), FString(Case.Expected)) << TCHAR_TO_UTF8(Case.Input);
	}
}
} // namespace
} // namespace ZEVWeftaEditorTests
