#pragma once

#include "CoreMinimal.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

// Gives each test a package of its own, kept alive for the test and
// collected afterwards with everything in it.
class FObjectTest : public testing::Test
{
protected:
	void SetUp() override
	{
		const testing::TestInfo* Info = testing::UnitTest::GetInstance()->current_test_info();
		FString Suffix = FString(UTF8_TO_TCHAR(Info->test_suite_name())) + TEXT("_") + UTF8_TO_TCHAR(Info->name());
		Suffix.ReplaceInline(TEXT("/"), TEXT("_"));
		Package = CreatePackage(*(FString(TEXT("/Temp/")) + Suffix));
		Package->AddToRoot();
	}

	void TearDown() override
	{
		Package->RemoveFromRoot();
		CollectGarbage(RF_NoFlags);
	}

	UPackage* Package = nullptr;
};
