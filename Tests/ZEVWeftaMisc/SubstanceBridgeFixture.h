// Copyright ZEV. All Rights Reserved.

#pragma once

// Runs the bridge as the editor module does, with small archives written per test, the template
// material in memory and small outputs.

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionStaticSwitchParameter.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "Materials/MaterialInstanceConstant.h"
#include "Materials/MaterialExpressionScalarParameter.h"
#include "Materials/MaterialExpressionStaticSwitchParameter.h"
#include "Materials/MaterialExpressionTextureSampleParameter2D.h"
#include "Materials/MaterialExpressionVectorParameter.h"
#include "Materials/MaterialInstance.h"
#include "Modules/ModuleManager.h"
#include "SubstanceGraphInstance.h"
#include "SubstanceInstanceFactory.h"
#include "SubstanceSettings.h"
#include "Templates/Casts.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "ZEVWeftaMiscModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace ZEVWeftaMiscTests
{
/** One graph "Fabric" with two inputs and two outputs. */
inline const std::string OneGraphArchive = "sbsar-zev 1\n"
										   "graph Fabric\n"
										   "input Roughness float 0.5\n"
										   "input Pattern int 3\n"
										   "output baseColor\n"
										   "output normal\n"
										   "end\n";

// Graph i of this archive has i + 1 outputs, which the bridge tests use to match each texture
// count to its graph.
inline const std::string TwoGraphArchive = "sbsar-zev 1\n"
										   "graph Wool\n"
										   "output baseColor\n"
										   "end\n"
										   "graph Denim\n"
										   "output baseColor\n"
										   "output roughness\n"
										   "end\n";

// Every bridge test gets its own temp folder and package path, a fresh template material and small
// output settings.
class FSubstanceBridgeTest : public testing::Test
{
protected:
	void SetUp() override
	{
		// The test name keys both the folder and ProjectPath, so files and assets of different
		// tests never share names. The process id keeps concurrent runs apart.
		const std::string TestName = testing::UnitTest::GetInstance()->current_test_info()->name();
		Folder =
			std::filesystem::temp_directory_path() / ("zev-substance-bridge-" + std::to_string(getpid())) / TestName;
		std::filesystem::create_directories(Folder);
		ProjectPath = FString(TEXT("/Game/SubstanceBridge/")) + UTF8_TO_TCHAR(TestName.c_str());

		USubstanceSettings* Settings = GetMutableDefault<USubstanceSettings>();
		// Width 4 and height 3 give 16x8 textures (2^4, 2^3), and the preset test reads them back
		// as $outputsize {4, 3}.
		Settings->DefaultOutputWidth = 4;
		Settings->DefaultOutputHeight = 3;
		// Made again for each test because TearDown collects it.
		MakeTemplateMaterial();
	}

	void TearDown() override
	{
		// Clears RF_Standalone on every object so the collection frees this test's assets, the
		// template among them. Objects left standing would otherwise push the next test's names to
		// "_1" suffixes.
		for (TObjectIterator<UPackage> It; It; ++It)
		{
			ForEachObjectWithOuter(*It, [](UObject* Object) {
				Object->ClearFlags(RF_Standalone);
			});
		}
		CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
		std::filesystem::remove_all(Folder);
	}

	/**
	 * The plug-in's Substance template material: the tiling parameters in the group "Tiling" and a
	 * texture parameter for the output "baseColor" (none for "normal").
	 */
	void MakeTemplateMaterial()
	{
		// Created at the path the bridge resolves under /ZEVWefta/, so the bridge finds it in
		// memory. RF_Standalone keeps it alive through collections during the test.
		Template =
			NewObject<UMaterial>(CreatePackage(TEXT("/ZEVWefta/Material/Substance/ZEVSubstance_Standard_Template")),
				TEXT("ZEVSubstance_Standard_Template"), RF_Public | RF_Standalone);
		// Split UV is a static switch. The four tiling scalars default to 1, and the rotation
		// keeps the expression's own default.
		AddParameter<UMaterialExpressionStaticSwitchParameter>(TEXT("Split UV"), TEXT("Tiling"));
		for (const TCHAR* Name : {TEXT("U Amount"), TEXT("V Amount"), TEXT("U Offset"), TEXT("V Offset")})
		{
			AddParameter<UMaterialExpressionScalarParameter>(Name, TEXT("Tiling"))->DefaultValue = 1.0f;
		}
		AddParameter<UMaterialExpressionScalarParameter>(TEXT("UV Rotation Angle"), TEXT("Tiling"));
		AddParameter<UMaterialExpressionTextureSampleParameter2D>(TEXT("baseColor"), TEXT("Maps"));
	}

	template <typename T>
	T* AddParameter(const TCHAR* Name, const TCHAR* Group)
	{
		// Outered to Template, so Template must already exist.
		T* Parameter = NewObject<T>(Template);
		Parameter->ParameterName = Name;
		Parameter->Group = Group ? FName(Group) : FName();
		Template->GetExpressionCollection().AddExpression(Parameter);
		return Parameter;
	}

	/**
	 * The instance's overrides by parameter name in lower case (names compare without regard to
	 * case), as text ("Scalar 0.2500", "Switch true", "Texture T").
	 */
	static std::map<std::string, std::string> ReadOverrides(const UMaterialInstance& Instance)
	{
		// A std::map keyed in lower case lets tests compare whole maps regardless of entry order
		// or name case.
		std::map<std::string, std::string> Result;
		const auto Add = [&Result](const FMaterialParameterInfo& Info, const FString& Value) {
			Result[TCHAR_TO_UTF8(*Info.Name.ToString().ToLower())] = TCHAR_TO_UTF8(*Value);
		};
		for (const FScalarParameterValue& Entry : Instance.ScalarParameterValues)
		{
			// Four fixed decimals make texts such as "Scalar 0.2500" compare exactly.
			Add(Entry.ParameterInfo, FString::Printf(TEXT("Scalar %.4f"), Entry.ParameterValue));
		}
		for (const FVectorParameterValue& Entry : Instance.VectorParameterValues)
		{
			Add(Entry.ParameterInfo, TEXT("Vector"));
		}
		for (const FTextureParameterValue& Entry : Instance.TextureParameterValues)
		{
			Add(Entry.ParameterInfo,
				TEXT("Texture ") + (Entry.ParameterValue ? Entry.ParameterValue->GetName() : FString(TEXT("null"))));
		}
		for (const FStaticSwitchParameter& Entry : Instance.GetStaticParameters().StaticSwitchParameters)
		{
			// Static switches are listed only when overridden; the scalar, vector and texture
			// arrays are read whole.
			if (Entry.bOverride)
			{
				Add(Entry.ParameterInfo, Entry.Value ? TEXT("Switch true") : TEXT("Switch false"));
			}
		}
		return Result;
	}

	FString WriteArchive(const std::string& Text, const char* FileName = "Fabric.sbsar") const
	{
		const std::filesystem::path Path = Folder / FileName;
		// Binary mode writes the bytes unchanged. The temporary stream closes at the end of the
		// statement, so the file is complete before the bridge reads it.
		std::ofstream(Path, std::ios::binary) << Text;
		return UTF8_TO_TCHAR(Path.string().c_str());
	}

	bool Create(const FString& Archive, const FString& PackagePath, const FString& Name,
		const FString& Preset = FString(), const FTransform3f& UVTransform = FTransform3f::Identity)
	{
		// Loads the module by name if it is not yet loaded, as the editor module reaches it.
		FZEVWeftaMiscModule& Bridge = FModuleManager::LoadModuleChecked<FZEVWeftaMiscModule>(TEXT("ZEVWeftaMisc"));
		// Material is a weak pointer, so it turns invalid once the collector frees the instance.
		return Bridge.CreateSubstanceMaterial(Archive, Preset, UVTransform, PackagePath, Name, Material);
	}

	template <typename T>
	static T* Find(const FString& PackageName, const FString& ObjectName)
	{
		// Returns null when the package does not exist, so FindObject never searches a missing
		// package.
		UPackage* Package = FindPackage(nullptr, *PackageName);
		return Package ? FindObject<T>(Package, *ObjectName) : nullptr;
	}

	std::filesystem::path Folder;
	FString ProjectPath;
	UMaterial* Template = nullptr;
	TWeakObjectPtr<UMaterialInstance> Material;
};
} // namespace ZEVWeftaMiscTests
