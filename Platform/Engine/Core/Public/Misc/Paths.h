#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <type_traits>

// Path helpers and the folders of the engine and of the project. Paths use
// '/'; the folder functions return paths that end with '/'. The project is
// set once at engine start with SetProjectFilePath.
class CORE_API FPaths
{
public:
	// The engine's folders (the stand-in engine's own folder in this build).
	static FString EngineDir();
	static FString EngineContentDir();
	static FString EngineConfigDir();

	// The project's folders; they need SetProjectFilePath first.
	static FString ProjectDir();
	static FString ProjectContentDir();
	static FString ProjectConfigDir();
	static FString ProjectSavedDir();
	static FString ProjectIntermediateDir();
	static FString ProjectPluginsDir();
	static FString ProjectLogDir();
	// Saved/Config/ of the project: where the written configuration goes.
	static FString GeneratedConfigDir();

	static bool IsProjectFilePathSet();
	static const FString& GetProjectFilePath();
	// Takes the path of the project's .uproject file; the project folder is
	// its folder.
	static void SetProjectFilePath(const FString& NewGameProjectFilePath);

	// "txt" for "a/b.txt" (".txt" with bIncludeDot); empty without an extension.
	static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
	// The part after the last slash.
	static FString GetCleanFilename(const FString& InPath);
	// The file name without its extension (and without its folder when bRemovePath).
	static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
	// The part before the last slash, without the slash.
	static FString GetPath(const FString& InPath);
	// The last path element, ignoring a trailing slash.
	static FString GetPathLeaf(const FString& InPath);
	// Replaces an existing extension (an empty one removes it); a path without
	// an extension is returned unchanged.
	static FString ChangeExtension(const FString& InPath, const FString& InNewExtension);
	// Replaces the extension or adds one.
	static FString SetExtension(const FString& InPath, const FString& InNewExtension);
	static bool Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart);

	static bool FileExists(const FString& InPath);
	static bool DirectoryExists(const FString& InPath);
	static bool IsRelative(const FString& InPath);
	static bool IsSamePath(const FString& PathA, const FString& PathB);
	static bool IsUnderDirectory(const FString& InPath, const FString& InDirectory);

	// Backslashes become slashes.
	static void NormalizeFilename(FString& InPath);
	// Backslashes become slashes and a trailing slash goes (except for the root).
	static void NormalizeDirectoryName(FString& InPath);
	// Resolves "." and ".." elements; false (path unchanged) when ".." would
	// climb above the start of the path.
	static bool CollapseRelativeDirectories(FString& InPath);
	static void RemoveDuplicateSlashes(FString& InPath);
	// A relative path is taken from the executable's folder.
	static FString ConvertRelativePathToFull(const FString& InPath);
	static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);
	// Rewrites InPath relative to InRelativeTo, whose last element counts as a
	// file unless it ends with '/'.
	static bool MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo);
	// A file name in Path that does not exist yet; the file is not created.
	static FString CreateTempFilename(
		const TCHAR* Path, const TCHAR* Prefix = TEXT(""), const TCHAR* Extension = TEXT(".tmp"));

	// Joins the parts with exactly one '/' between them.
	template <typename... PathTypes>
	static FString Combine(const FString& First, PathTypes&&... InPaths)
	{
		FString Out = First;
		(AppendPath(Out, InPaths), ...);
		return Out;
	}

private:
	static void AppendPath(FString& Out, const TCHAR* Part) { Out /= Part; }
	static void AppendPath(FString& Out, const FString& Part) { Out /= Part; }
};
