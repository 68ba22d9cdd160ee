// Copyright ZEV. All Rights Reserved.

#include "MaterialTestUtils.h"

#include "Misc/ConfigCacheIni.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectHash.h"
#include "UObject/UObjectIterator.h"
#include "Utils/ZEVWeftaEditorUtils.h"

#include <cmath>
#include <cstdlib>

namespace ZEVWeftaEditorTests
{
namespace
{
// Name of the package every material under test is created in; it lies under /Game/, so TearDown
// releases the objects it holds.
const TCHAR* const TestPackageName = TEXT("/Game/ZEVMaterials/Garments/DynamicMesh");

// Creates an empty, uniquely named folder in the system temporary directory; mkdtemp overwrites
// the six X characters of Pattern in place, so Pattern afterwards holds the path it made.
std::filesystem::path MakeProjectFolder()
{
	std::string Pattern = (std::filesystem::temp_directory_path() / "zev-materials-XXXXXX").string();
	const char* Made = mkdtemp(Pattern.data());
	EXPECT_NE(Made, nullptr);
	return std::filesystem::path(Pattern);
}
} // namespace

ZevWeftaCore::Transform MakeUVTransform(float OffsetU, float OffsetV, float ScaleU, float ScaleV, float YawDegrees)
{
	// Half the yaw in radians (YawDegrees * pi / 180 / 2), as a unit quaternion about Z needs; for
	// 90 degrees HalfAngle is about 0.7854, and both sin and cos give about 0.7071.
	const float HalfAngle = YawDegrees * 3.14159265f / 360.0f;
	ZevWeftaCore::Transform Transform;
	Transform.Part1 = {OffsetU, OffsetV, 0.0f};
	// Z scale stays 1 and Z offset stays 0, so only the U and V axes change.
	Transform.Part2 = {ScaleU, ScaleV, 1.0f};
	Transform.Part3 = {0.0f, 0.0f, std::sin(HalfAngle), std::cos(HalfAngle)};
	return Transform;
}

std::string ToUtf8(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

FString DescribeScalar(float Value)
{
	// Four decimals make the text the unit of comparison: 0.25 becomes "Scalar 0.2500", and values
	// that round alike compare equal.
	return FString::Printf(TEXT("Scalar %.4f"), Value);
}

FString DescribeVector(const FLinearColor& Value)
{
	return FString::Printf(TEXT("Vector (%.4f, %.4f, %.4f, %.4f)"), Value.R, Value.G, Value.B, Value.A);
}

float FindScalar(const UMaterialInstance& Instance, const TCHAR* Name)
{
	// The first entry with that name wins; later duplicates are ignored.
	for (const FScalarParameterValue& Entry : Instance.ScalarParameterValues)
	{
		if (Entry.ParameterInfo.Name == FName(Name))
		{
			return Entry.ParameterValue;
		}
	}
	ADD_FAILURE() << "no scalar " << ToUtf8(Name);
	return -1.0f;
}

TMap<FString, FString> ReadOverrides(const UMaterialInstance& Instance)
{
	TMap<FString, FString> Result;
	// TMap::Add replaces an existing key, so a name found under several kinds keeps the
	// description from the last loop: switch over texture over vector over scalar.
	for (const FScalarParameterValue& Entry : Instance.ScalarParameterValues)
	{
		Result.Add(Entry.ParameterInfo.Name.ToString(), DescribeScalar(Entry.ParameterValue));
	}
	for (const FVectorParameterValue& Entry : Instance.VectorParameterValues)
	{
		Result.Add(Entry.ParameterInfo.Name.ToString(), DescribeVector(Entry.ParameterValue));
	}
	for (const FTextureParameterValue& Entry : Instance.TextureParameterValues)
	{
		Result.Add(Entry.ParameterInfo.Name.ToString(),
			FString(TEXT("Texture ")) +
				(Entry.ParameterValue ? Entry.ParameterValue->GetName() : FString(TEXT("null"))));
	}
	// Only overridden static switches are listed; switches left at the template's value are not.
	for (const FStaticSwitchParameter& Entry : Instance.GetStaticParameters().StaticSwitchParameters)
	{
		if (Entry.bOverride)
		{
			Result.Add(Entry.ParameterInfo.Name.ToString(), Entry.Value ? TEXT("Switch true") : TEXT("Switch false"));
		}
	}
	return Result;
}

void FMaterialTest::SetUp()
{
	ProjectFolder = MakeProjectFolder();
	// The project file path is set before the config system starts, so the configuration built
	// next belongs to the fresh folder.
	FPaths::SetProjectFilePath(UTF8_TO_TCHAR((ProjectFolder / "Test.uproject").string().c_str()));
	FConfigCacheIni::InitializeConfigSystem();
	PluginContentFolder = UTF8_TO_TCHAR((ProjectFolder / "PluginContent").string().c_str());
	// The mount point lets /ZEVWefta/ package paths resolve to the empty PluginContent folder for
	// the rest of the test.
	FPackageName::RegisterMountPoint(TEXT("/ZEVWefta/"), PluginContentFolder);
	MakeTemplateMaterials();
	// Kept while the test runs, as the package of the mesh being built would be.
	Package = CreatePackage(TestPackageName);
	// Rooting keeps the package alive through every garbage collection until TearDown removes it.
	Package->AddToRoot();
	ZEVEditorUtils::UpdateSubstanceStatus(false, false);
}

void FMaterialTest::TearDown()
{
	ZEVEditorUtils::UpdateSubstanceStatus(false, false);
	// Unrooting the package, emptying the texture map and clearing RF_Standalone below leave the
	// test's objects unreferenced, so CollectGarbage can reclaim them before the next test sets
	// up.
	Package->RemoveFromRoot();
	Textures.Empty();
	const auto Release = [](UObject* Object) {
		Object->ClearFlags(RF_Standalone);
	};
	ForEachObjectWithOuter(GetTransientPackage(), Release);
	// Only packages under /Game/ are released; other packages keep their standalone objects.
	for (TObjectIterator<UPackage> It; It; ++It)
	{
		if (It->GetName().StartsWith(TEXT("/Game/")))
		{
			ForEachObjectWithOuter(*It, Release);
		}
	}
	ReleaseTemplateMaterials();
	CollectGarbage(GARBAGE_COLLECTION_KEEPFLAGS);
	// The mount point and GConfig are torn down only after collection, once no object of the test
	// is left to use them.
	FPackageName::UnRegisterMountPoint(TEXT("/ZEVWefta/"), PluginContentFolder);
	delete GConfig;
	GConfig = nullptr;
	// The error_code overload keeps a failed removal from throwing out of TearDown.
	std::error_code Ignored;
	std::filesystem::remove_all(ProjectFolder, Ignored);
}

TArray<FString> FMaterialTest::GetWarnings() const
{
	TArray<FString> Lines;
	for (const auto& Line : Log.GetLines())
	{
		// Only Warning lines are kept; errors and other verbosities are left out.
		if (Line.Verbosity == ELogVerbosity::Warning)
		{
			Lines.Add(Line.Text);
		}
	}
	return Lines;
}

void FMaterialTest::SetSortedPixels(bool bSortedPixels)
{
	// Writes to the in-memory engine ini of GConfig, in the renderer settings section.
	GConfig->SetBool(TEXT("/Script/Engine.RendererSettings"), TEXT("r.OIT.SortedPixels"), bSortedPixels, GEngineIni);
}

UTexture2D* FMaterialTest::AddTexture(uint32 Key, bool bNull)
{
	// With bNull no object is created, but the key is still added and maps to null. The texture
	// for key 5 is named T_Test_5, and a second call with the same key replaces the entry.
	UTexture2D* Texture =
		bNull ? nullptr : NewObject<UTexture2D>(GetTransientPackage(), *FString::Printf(TEXT("T_Test_%u"), Key));
	Textures.Add(Key, Texture);
	return Texture;
}

UMaterialInterface* FMaterialTest::CreateMaterial(
	const ZevWeftaCore::Material& Mat, bool bForceTranslucent, const FString& MeshName)
{
	// Starts null; the call writes the created material into it.
	UMaterialInterface* Result = nullptr;
	FZEVEditorUtilsTestAccess::CreateMaterialFromZEVMaterial(
		Package, MeshName, RF_NoFlags, Textures, &Mat, Result, bForceTranslucent);
	return Result;
}
} // namespace ZEVWeftaEditorTests
