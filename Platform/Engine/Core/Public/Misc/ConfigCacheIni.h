#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Internationalization/Text.h"

enum class EConfigCacheType : uint8
{
	// Files are read from and written to disk.
	DiskBacked,
	// Nothing is written.
	Temporary,
};

// The configuration cache: INI files in the engine's syntax, addressed by
// file name. The engine's own files (GEngineIni, GEditorPerProjectIni, ...)
// are layered: the project's Config/Default<Name>.ini under the file in
// Saved/Config/; reads see both, writes go to the saved file, which keeps only
// what differs from the default layer. Any other file name is a plain INI
// file, read from disk when first used.
//
// Syntax: [Section] headers, Key=Value, +Key=Value (add if absent),
// .Key=Value (add), -Key=Value (remove that entry), !Key=... (remove all
// entries of the key), ';' comment lines and "quoted values" with \" \\ \n
// escapes. Keys and section names ignore case.
class CORE_API FConfigCacheIni
{
public:
	explicit FConfigCacheIni(EConfigCacheType InType);
	// Writes what is unsaved.
	~FConfigCacheIni();
	FConfigCacheIni(const FConfigCacheIni&) = delete;
	FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

	// Engine start, after FPaths::SetProjectFilePath: makes GConfig and loads
	// the engine's files of the project (replacing an earlier GConfig).
	static void InitializeConfigSystem();
	// Loads (or with bForceReload reloads) one of the engine's layered files,
	// such as "Engine" or "EditorPerProjectUserSettings", into GConfig and
	// returns its file name.
	static bool LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName,
		const TCHAR* Platform = nullptr, bool bForceReload = false);

	// Getters leave the value alone and return false when the key is missing.
	bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
	// The stored string as a culture-invariant text.
	bool GetText(const TCHAR* Section, const TCHAR* Key, FText& Value, const FString& Filename);
	bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
	bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
	bool GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename);
	bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
	bool GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename);
	// Every value of the key, in order; returns their number.
	int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& out_Arr, const FString& Filename);
	// The section's entries as "Key=Value" lines.
	bool GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename);
	FString GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	FString GetStringOrDefault(
		const TCHAR* Section, const TCHAR* Key, const FString& DefaultValue, const FString& Filename);
	bool GetBoolOrDefault(const TCHAR* Section, const TCHAR* Key, bool bDefaultValue, const FString& Filename);
	int32 GetIntOrDefault(const TCHAR* Section, const TCHAR* Key, int32 DefaultValue, const FString& Filename);
	float GetFloatOrDefault(const TCHAR* Section, const TCHAR* Key, float DefaultValue, const FString& Filename);

	// Setters replace every value of the key with the new one.
	void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
	void SetText(const TCHAR* Section, const TCHAR* Key, const FText& Value, const FString& Filename);
	void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
	void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
	void SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename);
	void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);
	void SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename);
	void SetArray(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename);
	bool RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename);
	// Removes every entry of the section; the section stays.
	bool EmptySection(const TCHAR* Section, const FString& Filename);
	bool DoesSectionExist(const TCHAR* Section, const FString& Filename);

	// Writes the changed files (all of them for an empty Filename); with
	// bRemoveFromCache they are dropped and read again on next use.
	void Flush(bool bRemoveFromCache, const FString& Filename = FString());
	// Engine exit: writes everything that is unsaved.
	void Exit();
	void GetConfigFilenames(TArray<FString>& ConfigFilenames);

private:
	struct FImpl;
	FImpl* Impl;
};

// The configuration of the running engine; null until InitializeConfigSystem.
extern CORE_API FConfigCacheIni* GConfig;
// File names of the engine's layered configuration files in GConfig.
extern CORE_API FString GEngineIni;
extern CORE_API FString GGameIni;
extern CORE_API FString GEditorIni;
extern CORE_API FString GEditorPerProjectIni;
// The editor's saved tab layouts, keyed by layout name.
extern CORE_API FString GEditorLayoutIni;
