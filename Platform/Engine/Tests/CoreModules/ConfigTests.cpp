/*
 * Runs the configuration cache against a temporary project folder: SetUp writes a default engine
 * file, points the project path at the folder and starts GConfig, and TearDown deletes it. The
 * tests read values from the default layer, write through GConfig, flush, and start the system
 * again to see what persisted. Files on disk are opened directly to check that writes go to the
 * saved layer under Saved/Config and hold only values that differ from the defaults, while the
 * default file stays unchanged. Plain ini files outside the layers are read and written by full
 * path.
 */
#include "CoreMinimal.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "TestDirectory.h"

#include <gtest/gtest.h>

namespace
{
// The renderer section name shared by most reads and writes below.
const TCHAR* const RendererSection = TEXT("/Script/Engine.RendererSettings");

// A project folder with a default engine configuration, and GConfig set up on it.
class ConfigTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The defaults include a repeated "+Paths=First", spaces around '=', and a quoted value
		// with escaped quotes and inner padding, each exercised by a later check.
		Project.WriteFile(TEXT("Config/DefaultEngine.ini"),
			TEXT("; project defaults\n") TEXT("[/Script/Engine.RendererSettings]\n") TEXT("r.OIT.SortedPixels=False\n")
				TEXT("r.SkinCache.CompileShaders = True\n") TEXT("+Paths=First\n") TEXT("+Paths=Second\n")
					TEXT("+Paths=First\n") TEXT("Quoted=\"  spaced \\\"value\\\"  \"\n") TEXT("\n")
						TEXT("[/Script/WindowsTargetPlatform.WindowsTargetSettings]\n")
							TEXT("DefaultGraphicsRHI=DefaultGraphicsRHI_DX11\n"));
		// The project path must be set before the config system starts, since the layer file paths
		// are derived from it.
		FPaths::SetProjectFilePath(FPaths::Combine(Project.GetPath(), TEXT("Test.uproject")));
		FConfigCacheIni::InitializeConfigSystem();
	}

	void TearDown() override
	{
		// Deleting and clearing GConfig lets the next SetUp build a new cache against its own
		// folder.
		delete GConfig;
		GConfig = nullptr;
	}

	// Starts the configuration again from what is on disk, as a new editor session does.
	void Restart()
	{
		// Flushing every file first is what makes unsaved writes visible after the restart;
		// without it they would be lost.
		GConfig->Flush(false);
		FConfigCacheIni::InitializeConfigSystem();
	}

	// A temporary folder acting as the project; each test gets a new one.
	FTestDirectory Project;
};

TEST_F(ConfigTest, EngineFilesLiveInTheProjectFolder)
{
	// Saved files go under the project's Saved/Config, in a per-platform folder, with Editor
	// variants in a separate folder.
	EXPECT_EQ(GEngineIni, FPaths::Combine(Project.GetPath(), TEXT("Saved/Config/Linux/Engine.ini")));
	EXPECT_EQ(GEditorPerProjectIni,
		FPaths::Combine(Project.GetPath(), TEXT("Saved/Config/LinuxEditor/EditorPerProjectUserSettings.ini")));
	EXPECT_EQ(GEditorIni, FPaths::Combine(Project.GetPath(), TEXT("Saved/Config/LinuxEditor/Editor.ini")));
	EXPECT_EQ(GGameIni, FPaths::Combine(Project.GetPath(), TEXT("Saved/Config/Linux/Game.ini")));
}

TEST_F(ConfigTest, ReadsTheDefaultLayer)
{
	bool bSortedPixels = true;
	// On a hit the out value is overwritten, so the preset true turns to false.
	EXPECT_TRUE(GConfig->GetBool(RendererSection, TEXT("r.OIT.SortedPixels"), bSortedPixels, GEngineIni));
	EXPECT_FALSE(bSortedPixels);
	// Keys ignore case; spaces around '=' do not count.
	EXPECT_TRUE(GConfig->GetBoolOrDefault(RendererSection, TEXT("R.SKINCACHE.COMPILESHADERS"), false, GEngineIni));

	FString Rhi;
	EXPECT_TRUE(GConfig->GetString(
		TEXT("/Script/WindowsTargetPlatform.WindowsTargetSettings"), TEXT("DefaultGraphicsRHI"), Rhi, GEngineIni));
	EXPECT_EQ(Rhi, TEXT("DefaultGraphicsRHI_DX11"));

	// '+' adds a value only once.
	TArray<FString> Paths;
	// The repeated "+Paths=First" is not added again, so the count is 2, not 3.
	EXPECT_EQ(GConfig->GetArray(RendererSection, TEXT("Paths"), Paths, GEngineIni), 2);
	EXPECT_EQ(Paths, TArray<FString>({TEXT("First"), TEXT("Second")}));

	FString Quoted;
	EXPECT_TRUE(GConfig->GetString(RendererSection, TEXT("Quoted"), Quoted, GEngineIni));
	// The outer quotes are stripped and the escaped quotes unescaped, while the spaces inside the
	// quotes are kept.
	EXPECT_TRUE(Quoted.Equals(TEXT("  spaced \"value\"  "), ESearchCase::CaseSensitive));

	// Missing keys leave the value alone.
	int32 Missing = 7;
	// On a missing key the call returns false and the preset 7 is left untouched.
	EXPECT_FALSE(GConfig->GetInt(RendererSection, TEXT("NoSuchKey"), Missing, GEngineIni));
	EXPECT_EQ(Missing, 7);
	EXPECT_FALSE(GConfig->GetInt(TEXT("NoSuchSection"), TEXT("Key"), Missing, GEngineIni));
	// With no such section the default of 1 is returned.
	EXPECT_EQ(GConfig->GetIntOrDefault(
				  TEXT("ZEVEditorToolkitTabLocation"), TEXT("ZEVEditorToolkit"), 1, GEditorPerProjectIni),
		1);
	EXPECT_TRUE(GConfig->DoesSectionExist(RendererSection, GEngineIni));
	// The editor per-project file has no defaults, so the renderer section exists only in the
	// engine file.
	EXPECT_FALSE(GConfig->DoesSectionExist(RendererSection, GEditorPerProjectIni));
}

TEST_F(ConfigTest, WritesGoToTheSavedLayerAndSurviveARestart)
{
	GConfig->SetBool(RendererSection, TEXT("r.OIT.SortedPixels"), true, GEngineIni);
	GConfig->SetInt(TEXT("AssetEditorToolkitTabLocation"), TEXT("/Game/Meshes/Shirt.Shirt"), 0, GEditorPerProjectIni);
	GConfig->SetFloat(TEXT("Numbers"), TEXT("Float"), 2.5f, GEditorPerProjectIni);
	GConfig->SetDouble(TEXT("Numbers"), TEXT("Double"), -0.125, GEditorPerProjectIni);
	GConfig->SetString(TEXT("Texts"), TEXT("Padded"), TEXT(" a \"b\" "), GEditorPerProjectIni);
	GConfig->SetText(TEXT("Texts"), TEXT("Text"), FText::FromString(TEXT("Line\nbreak")), GEditorPerProjectIni);
	// Only the engine file is flushed here; the editor values reach disk through the full flush in
	// Restart.
	GConfig->Flush(false, GEngineIni);

	// The default layer is never written.
	FString Defaults;
	ASSERT_TRUE(
		FFileHelper::LoadFileToString(Defaults, *FPaths::Combine(Project.GetPath(), TEXT("Config/DefaultEngine.ini"))));
	// The change to SortedPixels must not appear in the default file.
	EXPECT_TRUE(Defaults.Contains(TEXT("r.OIT.SortedPixels=False")));
	// The saved layer holds only what differs.
	FString Saved;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Saved, *GEngineIni));
	// The saved file holds the changed value and nothing inherited unchanged from the defaults.
	EXPECT_TRUE(Saved.Contains(TEXT("r.OIT.SortedPixels=True")));
	EXPECT_FALSE(Saved.Contains(TEXT("DefaultGraphicsRHI")));
	EXPECT_FALSE(Saved.Contains(TEXT("CompileShaders")));

	Restart();

	// After the restart the saved True layered over the default False wins.
	EXPECT_TRUE(GConfig->GetBoolOrDefault(RendererSection, TEXT("r.OIT.SortedPixels"), false, GEngineIni));
	EXPECT_EQ(GConfig->GetStr(
				  TEXT("/Script/WindowsTargetPlatform.WindowsTargetSettings"), TEXT("DefaultGraphicsRHI"), GEngineIni),
		TEXT("DefaultGraphicsRHI_DX11"));
	int32 TabLocation = -1;
	EXPECT_TRUE(GConfig->GetInt(
		TEXT("AssetEditorToolkitTabLocation"), TEXT("/Game/Meshes/Shirt.Shirt"), TabLocation, GEditorPerProjectIni));
	EXPECT_EQ(TabLocation, 0);
	float Float = 0.f;
	double Double = 0.0;
	EXPECT_TRUE(GConfig->GetFloat(TEXT("Numbers"), TEXT("Float"), Float, GEditorPerProjectIni));
	EXPECT_TRUE(GConfig->GetDouble(TEXT("Numbers"), TEXT("Double"), Double, GEditorPerProjectIni));
	EXPECT_EQ(Float, 2.5f);
	EXPECT_EQ(Double, -0.125);
	EXPECT_TRUE(GConfig->GetStr(TEXT("Texts"), TEXT("Padded"), GEditorPerProjectIni)
					.Equals(TEXT(" a \"b\" "), ESearchCase::CaseSensitive));
	FText Text;
	EXPECT_TRUE(GConfig->GetText(TEXT("Texts"), TEXT("Text"), Text, GEditorPerProjectIni));
	EXPECT_TRUE(Text.ToString().Equals(TEXT("Line\nbreak"), ESearchCase::CaseSensitive));
	// The editor per-project file exists only because Restart flushed every file.
	EXPECT_TRUE(FPaths::FileExists(GEditorPerProjectIni));
}

TEST_F(ConfigTest, ArraysAndRemovalsOverTheDefaultLayer)
{
	// SetArray keeps duplicates as given, unlike the '+' lines in the defaults.
	const TArray<FString> NewPaths = {TEXT("Third"), TEXT("Third"), TEXT("First")};
	GConfig->SetArray(RendererSection, TEXT("Paths"), NewPaths, GEngineIni);
	EXPECT_TRUE(GConfig->RemoveKey(RendererSection, TEXT("r.SkinCache.CompileShaders"), GEngineIni));
	// A second removal of the same key finds nothing and returns false.
	EXPECT_FALSE(GConfig->RemoveKey(RendererSection, TEXT("r.SkinCache.CompileShaders"), GEngineIni));
	// Empties the section's keys; after the restart the section itself still exists.
	EXPECT_TRUE(GConfig->EmptySection(TEXT("/Script/WindowsTargetPlatform.WindowsTargetSettings"), GEngineIni));
	GConfig->SetArray(TEXT("NewSection"), TEXT("List"), TArray<FString>({TEXT("a"), TEXT("b")}), GEngineIni);

	Restart();

	TArray<FString> Paths;
	GConfig->GetArray(RendererSection, TEXT("Paths"), Paths, GEngineIni);
	EXPECT_EQ(Paths, NewPaths);
	FString Removed;
	EXPECT_FALSE(GConfig->GetString(RendererSection, TEXT("r.SkinCache.CompileShaders"), Removed, GEngineIni));
	EXPECT_TRUE(GConfig->DoesSectionExist(TEXT("/Script/WindowsTargetPlatform.WindowsTargetSettings"), GEngineIni));
	EXPECT_FALSE(GConfig->GetString(
		TEXT("/Script/WindowsTargetPlatform.WindowsTargetSettings"), TEXT("DefaultGraphicsRHI"), Removed, GEngineIni));
	TArray<FString> List;
	EXPECT_EQ(GConfig->GetArray(TEXT("NewSection"), TEXT("List"), List, GEngineIni), 2);
	TArray<FString> Section;
	EXPECT_TRUE(GConfig->GetSection(TEXT("NewSection"), Section, GEngineIni));
	// GetSection returns each entry as "Key=Value", one per array element.
	EXPECT_EQ(Section, TArray<FString>({TEXT("List=a"), TEXT("List=b")}));
}

TEST_F(ConfigTest, SavedLayerSyntaxOverridesTheDefaults)
{
	// A saved layer written by hand (or by another tool) with every operation.
	Project.WriteFile(TEXT("Saved/Config/Linux/Engine.ini"),
		TEXT("[/Script/Engine.RendererSettings]\n") TEXT("r.OIT.SortedPixels=1\n") TEXT("-Paths=First\n")
			TEXT(".Paths=Second\n") TEXT("!Quoted=ClearArray\n") TEXT("; Ignored=comment\n"));
	// Starting again reads this hand-written saved file on top of the defaults.
	FConfigCacheIni::InitializeConfigSystem();

	EXPECT_TRUE(GConfig->GetBoolOrDefault(RendererSection, TEXT("r.OIT.SortedPixels"), false, GEngineIni));
	TArray<FString> Paths;
	GConfig->GetArray(RendererSection, TEXT("Paths"), Paths, GEngineIni);
	// The defaults give First, Second; '-' removes First and '.' appends Second even though it is
	// already there, giving Second, Second.
	EXPECT_EQ(Paths, TArray<FString>({TEXT("Second"), TEXT("Second")}));
	FString Value;
	// The '!' line clears Quoted entirely.
	EXPECT_FALSE(GConfig->GetString(RendererSection, TEXT("Quoted"), Value, GEngineIni));
	// The ';' line is a comment, so no key is created.
	EXPECT_FALSE(GConfig->GetString(RendererSection, TEXT("Ignored"), Value, GEngineIni));
}

TEST_F(ConfigTest, PlainFilesAreReadAndWrittenByName)
{
	// WriteFile returns the full path, which serves directly as the config file name.
	const FString Path = Project.WriteFile(TEXT("Other/Plain.ini"), TEXT("[Section]\nKey=Value\n"));
	EXPECT_EQ(GConfig->GetStr(TEXT("Section"), TEXT("Key"), Path), TEXT("Value"));
	GConfig->SetString(TEXT("Section"), TEXT("Second"), TEXT("Two"), Path);
	GConfig->Flush(true, Path);

	FString Text;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Path));
	EXPECT_TRUE(Text.Contains(TEXT("Key=Value")));
	EXPECT_TRUE(Text.Contains(TEXT("Second=Two")));
	// The value stays readable after Flush(true, Path).
	EXPECT_EQ(GConfig->GetStr(TEXT("Section"), TEXT("Second"), Path), TEXT("Two"));

	// A file that does not exist has nothing to read until something is set.
	const FString NewPath = FPaths::Combine(Project.GetPath(), TEXT("Other/New.ini"));
	// Nothing is on disk yet, so the section does not exist.
	EXPECT_FALSE(GConfig->DoesSectionExist(TEXT("Section"), NewPath));
	GConfig->SetInt(TEXT("Section"), TEXT("Number"), 3, NewPath);
	GConfig->Flush(false, NewPath);
	// Setting a value and flushing creates the file.
	EXPECT_TRUE(FPaths::FileExists(NewPath));
}
}
