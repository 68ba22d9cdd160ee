// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "Materials/MaterialInstance.h"
#include "Materials/MaterialInterface.h"
#include "WeftaMaterialTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "TemplateMaterialTable.h"
#include "ZEVEditorUtilsTestAccess.h"

namespace ZEVWeftaEditorTests
{
using namespace ZEVTemplateMaterials;

/** A transform of the link (translation, scale, rotation quaternion) with a rotation about Z only. */
ZevWeftaCore::Transform MakeUVTransform(float OffsetU, float OffsetV, float ScaleU, float ScaleV, float YawDegrees);

/**
 * What an instance overrides, one entry per parameter: "Scalar 0.2500", "Vector (r, g, b, a)",
 * "Texture <name>" (or "Texture null"), "Switch true". Unknown names are listed like the others.
 */
TMap<FString, FString> ReadOverrides(const UMaterialInstance& Instance);

/** The scalar the instance sets under Name; a failure and -1 when it sets none. */
float FindScalar(const UMaterialInstance& Instance, const TCHAR* Name);

/** For readable test failures. */
std::string ToUtf8(const FString& Text);

FString DescribeScalar(float Value);
FString DescribeVector(const FLinearColor& Value);

/**
 * An editor session for the material code: a fresh project folder with its engine configuration,
 * the plug-in's content mounted on an empty folder with the template materials in memory instead,
 * textures to hand the code, and the Substance status reset.
 */
class FMaterialTest : public testing::Test
{
protected:
	void SetUp() override;
	void TearDown() override;

	/** Sets the project's "r.OIT.SortedPixels". Without a call the project does not name it. */
	void SetSortedPixels(bool bSortedPixels);

	/** A texture of the set under Key (a null entry when bNull). */
	UTexture2D* AddTexture(uint32 Key, bool bNull = false);

	/** The material of a mesh called MeshName in the test package. */
	UMaterialInterface* CreateMaterial(const ZevWeftaCore::Material& Mat, bool bForceTranslucent = false,
		const FString& MeshName = TEXT("DynamicMesh"));

	/** Warning lines of the general log category since the test began. */
	TArray<FString> GetWarnings() const;

	UPackage* Package = nullptr;
	TMap<uint32, TObjectPtr<UTexture2D>> Textures;
	ZevWeftaCoreTests::FLogCapture Log{TEXT("LogTemp")};

private:
	std::filesystem::path ProjectFolder;
	FString PluginContentFolder;
};
} // namespace ZEVWeftaEditorTests
