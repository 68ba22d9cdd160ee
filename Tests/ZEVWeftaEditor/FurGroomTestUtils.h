// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "FurTestUtils.h"
#include "GroomAsset.h"
#include "LogCapture.h"
#include "Misc/ModalResponder.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

namespace ZEVFurTest
{
/** Grooms and meshes of a test live in the transient package; the dialogs of the test are recorded. */
class FFurGroomTest : public testing::Test
{
protected:
	void SetUp() override
	{
		FModalResponder::Reset();
		FModalResponder::ClearHistory();
	}

	void TearDown() override
	{
		FModalResponder::ClearHistory();
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	}

	/** The strands of a groom's only hair group. */
	static FHairStrandsDatas StrandsOf(const UGroomAsset& Groom)
	{
		FHairDescriptionGroups Groups;
		EXPECT_TRUE(Groom.GetHairDescriptionGroups(Groups));
		EXPECT_EQ(Groups.HairGroups.Num(), 1);
		return Groups.HairGroups.Num() == 1 ? Groups.HairGroups[0].Strands : FHairStrandsDatas();
	}

	static int32 CountGroomsNamed(const FString& Name)
	{
		int32 Count = 0;
		for (TObjectIterator<UGroomAsset> It; It; ++It)
		{
			Count += It->GetName() == Name ? 1 : 0;
		}
		return Count;
	}

	ZevWeftaCoreTests::FLogCapture Log{TEXT("LogTemp")};
};
} // namespace ZEVFurTest
