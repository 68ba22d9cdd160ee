// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "WeftaMeshTypes.h"
#include "WeftaSampleScene.h"

#include <gtest/gtest.h>

#include "DynamicMeshTestUtils.h"

namespace ZEVWeftaEditorTests
{
/**
 * The fur settings of the sample garment's fur material, thinned out so that a strip of
 * ten-centimetre squares grows a few strands quickly.
 */
inline ZevWeftaCore::FurSettings MakeThinFur(float Melanin)
{
	for (const auto& [Id, Material] : ZevWeftaSample::BuildSampleGarment().Materials)
	{
		if (Material.Type == ZevWeftaCore::MaterialType::Fur)
		{
			ZevWeftaCore::FurSettings Settings = Material.Fur;
			Settings.ColorMap.ImageKey = -1;
			Settings.Melanin = Melanin;
			Settings.Density /= 50.0f;
			return Settings;
		}
	}
	ADD_FAILURE() << "the sample garment has no fur material";
	return {};
}

inline ZevWeftaCore::Material MakeFurMaterial(int32 Id, const char* Name, float Melanin)
{
	ZevWeftaCore::Material Result = MakeMeshMaterial(Id, Name, ZevWeftaCore::MaterialType::Fur);
	Result.Fur = MakeThinFur(Melanin);
	return Result;
}
} // namespace ZEVWeftaEditorTests
