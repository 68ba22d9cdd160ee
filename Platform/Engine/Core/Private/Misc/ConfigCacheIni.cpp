/*
 * Caches INI files in memory, each either plain or layered over a project default file, and offers
 * typed reads and writes guarded by one recursive mutex. Reads go through FindOrLoad, which reads
 * a file from disk on first use, and look only in the merged document; writes change only that
 * document and mark the file dirty. Flush saves dirty files as the difference between the merged
 * document and the default layer, so a saved file holds only overrides; Exit, called by the
 * destructor, flushes every file. InitializeConfigSystem replaces GConfig and registers the five
 * global layered files, storing their resolved names in the global strings.
 */
#include "Misc/ConfigCacheIni.h"

#include "ConfigIniDocument.h"
#include "Logging/LogMacros.h"
#include "Misc/AssertionMacros.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <mutex>

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

// Created by InitializeConfigSystem, which deletes any earlier instance first.
FConfigCacheIni* GConfig = nullptr;
FString GEngineIni;
FString GGameIni;
FString GEditorIni;
FString GEditorPerProjectIni;
FString GEditorLayoutIni;

using UE::ConfigCache::Private::FIniDocument;
using UE::ConfigCache::Private::FIniEntry;
using UE::ConfigCache::Private::FIniSection;

struct FConfigCacheIni::FImpl
{
	struct FFile
	{
		// The name the file is addressed by, and where it is written.
		FString Filename;
		// The project's Default<Name>.ini of a layered file; empty for a plain one.
		FString DefaultLayerPath;
		// What the default layer holds (empty for a plain file).
		FIniDocument Base;
		// What reads see: the default layer with the saved file applied.
		FIniDocument Merged;
		// Set by edits that change the merged document; cleared by Load and by Write.
		bool bDirty = false;
	};

	// Only a disk-backed cache reads saved files, loads unknown files from disk and writes files
	// back; other types keep only the default layer and in-memory edits.
	EConfigCacheType Type = EConfigCacheType::DiskBacked;
	// Taken by each public member that reaches Files, directly or through GetString or SetString.
	std::recursive_mutex Mutex;
	// Owns each FFile; the pointers stay valid as the array grows until Flush removes the entry or
	// the cache is destroyed.
	TArray<FFile*> Files;

	~FImpl()
	{
		for (FFile* File : Files)
		{
			delete File;
		}
	}

	static FIniDocument ReadDocument(const FString& Path)
	{
		FIniDocument Document;
		FString Text;
		// An empty path or a missing file gives an empty document, so a layered file without a
		// project default still works.
		if (!Path.IsEmpty() && FFileHelper::LoadFileToString(Text, *Path))
		{
			Document.Apply(Text);
		}
		return Document;
	}

	void Load(FFile& File) const
	{
		// Rebuilds from disk and drops unsaved edits; the saved file is applied after the default
		// layer so its values take precedence.
		File.Base = ReadDocument(File.DefaultLayerPath);
		File.Merged = File.Base;
		if (Type == EConfigCacheType::DiskBacked)
		{
			FString Text;
			if (FFileHelper::LoadFileToString(Text, *File.Filename))
			{
				File.Merged.Apply(Text);
			}
		}
		File.bDirty = false;
	}

	FFile* Find(const FString& Filename)
	{
		for (FFile* File : Files)
		{
			// Names compare case-sensitively, so "Engine.ini" and "engine.ini" are two separate
			// entries.
			if (File->Filename.Equals(Filename, ESearchCase::CaseSensitive))
			{
				return File;
			}
		}
		return nullptr;
	}

	// A file not in the cache is read from disk when it exists there; with
	// bCreate it is added even when it does not.
	FFile* FindOrLoad(const FString& Filename, bool bCreate)
	{
		// An empty file name aborts the process.
		checkf(!Filename.IsEmpty(), TEXT("Configuration access without a file name"));
		if (FFile* Existing = Find(Filename))
		{
			return Existing;
		}
		// A cache that is not disk-backed only creates files when asked to.
		if (!bCreate && !(Type == EConfigCacheType::DiskBacked && FPaths::FileExists(Filename)))
		{
			return nullptr;
		}
		FFile* File = new FFile();
		File->Filename = Filename;
		Load(*File);
		Files.Add(File);
		return File;
	}

	void Write(FFile& File)
	{
		if (!File.bDirty)
		{
			return;
		}
		// Cleared before the type check and the save, so a failed save is only logged and is not
		// tried again until the file changes.
		File.bDirty = false;
		if (Type != EConfigCacheType::DiskBacked)
		{
			return;
		}
		// Only what differs from the default layer is written; for a plain file Base is empty, so
		// the whole document is written.
		const FString Text = File.Merged.MakeDifferenceText(File.Base);
		if (!FFileHelper::SaveStringToFile(Text, *File.Filename))
		{
			UE_LOG(LogConfig, Warning, TEXT("Could not write the configuration file '%s'"), *File.Filename);
		}
	}

	const FIniSection* FindSection(const TCHAR* Section, const FString& Filename)
	{
		FFile* File = FindOrLoad(Filename, false);
		// Reads never create a file; an unknown file reads as a missing section.
		return File ? File->Merged.Find(FString(Section)) : nullptr;
	}

	void SetValues(const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Values, const FString& Filename)
	{
		FFile* File = FindOrLoad(Filename, true);
		// The file is marked dirty only when SetValues reports a change.
		if (File->Merged.FindOrAdd(FString(Section)).SetValues(FString(Key), Values))
		{
			File->bDirty = true;
		}
	}
};

FConfigCacheIni::FConfigCacheIni(EConfigCacheType InType)
	: Impl(new FImpl())
{
	Impl->Type = InType;
}

FConfigCacheIni::~FConfigCacheIni()
{
	// Flushes while Impl still exists, so dirty files are saved before it is freed.
	Exit();
	delete Impl;
}

void FConfigCacheIni::InitializeConfigSystem()
{
	// The project path must be set first, since the default-layer paths come from it.
	checkf(FPaths::IsProjectFilePathSet(),
		TEXT("FConfigCacheIni::InitializeConfigSystem needs the project: call FPaths::SetProjectFilePath first"));
	if (GConfig)
	{
		// Destroying the old cache saves its dirty files first; pointers to it no longer hold.
		delete GConfig;
	}
	GConfig = new FConfigCacheIni(EConfigCacheType::DiskBacked);
	LoadGlobalIniFile(GEngineIni, TEXT("Engine"));
	LoadGlobalIniFile(GGameIni, TEXT("Game"));
	LoadGlobalIniFile(GEditorIni, TEXT("Editor"));
	LoadGlobalIniFile(GEditorPerProjectIni, TEXT("EditorPerProjectUserSettings"));
	LoadGlobalIniFile(GEditorLayoutIni, TEXT("EditorLayout"));
}

bool FConfigCacheIni::LoadGlobalIniFile(
	FString& OutFinalIniFilename, const TCHAR* BaseIniName, const TCHAR* Platform, bool bForceReload)
{
	// Works on GConfig whatever object it is reached through, so GConfig must already exist.
	checkf(GConfig, TEXT("LoadGlobalIniFile before the configuration system exists"));
	const FString BaseName(BaseIniName);
	// The editor's own files live in the editor's platform folder.
	FString PlatformFolder = Platform ? FString(Platform) : FString(TEXT("Linux"));
	// With no platform given, "EditorLayout" resolves to
	// GeneratedConfigDir/LinuxEditor/EditorLayout.ini and "Engine" to
	// GeneratedConfigDir/Linux/Engine.ini.
	if (!Platform && BaseName.StartsWith(TEXT("Editor")))
	{
		PlatformFolder = TEXT("LinuxEditor");
	}
	OutFinalIniFilename = FPaths::GeneratedConfigDir() / PlatformFolder / BaseName + TEXT(".ini");
	// '/' binds tighter than '+', so this gives ProjectConfigDir/DefaultEngine.ini for "Engine".
	const FString DefaultLayerPath = FPaths::ProjectConfigDir() / TEXT("Default") + BaseName + TEXT(".ini");

	std::lock_guard<std::recursive_mutex> Lock(GConfig->Impl->Mutex);
	FImpl::FFile* File = GConfig->Impl->Find(OutFinalIniFilename);
	// A file already cached keeps its unsaved edits unless a reload is forced.
	if (File && !bForceReload)
	{
		return true;
	}
	// An existing plain entry of the same name becomes layered; a forced reload drops its unsaved
	// edits.
	if (!File)
	{
		File = new FImpl::FFile();
		File->Filename = OutFinalIniFilename;
		GConfig->Impl->Files.Add(File);
	}
	File->DefaultLayerPath = DefaultLayerPath;
	GConfig->Impl->Load(*File);
	// Always true: a missing saved file or default layer just leaves the documents empty.
	return true;
}

bool FConfigCacheIni::GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	const FIniSection* Found = Impl->FindSection(Section, Filename);
	// When a key appears more than once, the first entry's value is returned.
	const FIniEntry* Entry = Found ? Found->FindFirst(FString(Key)) : nullptr;
	if (!Entry)
	{
		return false;
	}
	Value = Entry->Value;
	return true;
}

bool FConfigCacheIni::GetText(const TCHAR* Section, const TCHAR* Key, FText& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FText::FromString(Text);
	return true;
}

bool FConfigCacheIni::GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	// The conversion is not checked, so a value that is present but malformed still returns true.
	Value = FCString::ToBool(*Text);
	return true;
}

bool FConfigCacheIni::GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atoi(*Text);
	return true;
}

bool FConfigCacheIni::GetInt64(const TCHAR* Section, const TCHAR* Key, int64& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atoi64(*Text);
	return true;
}

bool FConfigCacheIni::GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atof(*Text);
	return true;
}

bool FConfigCacheIni::GetDouble(const TCHAR* Section, const TCHAR* Key, double& Value, const FString& Filename)
{
	FString Text;
	if (!GetString(Section, Key, Text, Filename))
	{
		return false;
	}
	Value = FCString::Atod(*Text);
	return true;
}

int32 FConfigCacheIni::GetArray(
	const TCHAR* Section, const TCHAR* Key, TArray<FString>& out_Arr, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	const FIniSection* Found = Impl->FindSection(Section, Filename);
	// A missing file, section or key gives an empty array and a count of 0.
	out_Arr = Found ? Found->GetValues(FString(Key)) : TArray<FString>();
	return out_Arr.Num();
}

bool FConfigCacheIni::GetSection(const TCHAR* Section, TArray<FString>& Result, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// The output is cleared even when the section turns out to be missing.
	Result.Reset();
	const FIniSection* Found = Impl->FindSection(Section, Filename);
	if (!Found)
	{
		return false;
	}
	for (const FIniEntry& Entry : Found->Entries)
	{
		// Entries are listed as Key=Value in stored order, including repeated keys.
		Result.Add(Entry.Key + TEXT("=") + Entry.Value);
	}
	return true;
}

FString FConfigCacheIni::GetStr(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	FString Result;
	// Stays empty when the key is not found.
	GetString(Section, Key, Result, Filename);
	return Result;
}

FString FConfigCacheIni::GetStringOrDefault(
	const TCHAR* Section, const TCHAR* Key, const FString& DefaultValue, const FString& Filename)
{
	// The default survives because the getter writes only when the key is found.
	FString Result = DefaultValue;
	GetString(Section, Key, Result, Filename);
	return Result;
}

bool FConfigCacheIni::GetBoolOrDefault(
	const TCHAR* Section, const TCHAR* Key, bool bDefaultValue, const FString& Filename)
{
	bool bResult = bDefaultValue;
	GetBool(Section, Key, bResult, Filename);
	return bResult;
}

int32 FConfigCacheIni::GetIntOrDefault(
	const TCHAR* Section, const TCHAR* Key, int32 DefaultValue, const FString& Filename)
{
	int32 Result = DefaultValue;
	GetInt(Section, Key, Result, Filename);
	return Result;
}

float FConfigCacheIni::GetFloatOrDefault(
	const TCHAR* Section, const TCHAR* Key, float DefaultValue, const FString& Filename)
{
	float Result = DefaultValue;
	GetFloat(Section, Key, Result, Filename);
	return Result;
}

void FConfigCacheIni::SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	TArray<FString> Values;
	// A single value replaces every value the key had.
	Values.Add(FString(Value));
	Impl->SetValues(Section, Key, Values, Filename);
}

void FConfigCacheIni::SetText(const TCHAR* Section, const TCHAR* Key, const FText& Value, const FString& Filename)
{
	SetString(Section, Key, *Value.ToString(), Filename);
}

void FConfigCacheIni::SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename)
{
	// Booleans are stored as "True" or "False".
	SetString(Section, Key, Value ? TEXT("True") : TEXT("False"), Filename);
}

void FConfigCacheIni::SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Printf(TEXT("%d"), Value), Filename);
}

void FConfigCacheIni::SetInt64(const TCHAR* Section, const TCHAR* Key, int64 Value, const FString& Filename)
{
	SetString(Section, Key, *FString::Printf(TEXT("%lld"), (long long)Value), Filename);
}

void FConfigCacheIni::SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename)
{
	SetString(Section, Key, *FString::SanitizeFloat(Value), Filename);
}

void FConfigCacheIni::SetDouble(const TCHAR* Section, const TCHAR* Key, double Value, const FString& Filename)
{
	SetString(Section, Key, *FString::SanitizeFloat(Value), Filename);
}

void FConfigCacheIni::SetArray(
	const TCHAR* Section, const TCHAR* Key, const TArray<FString>& Value, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	Impl->SetValues(Section, Key, Value, Filename);
}

bool FConfigCacheIni::RemoveKey(const TCHAR* Section, const TCHAR* Key, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// Never creates a file; false when the file, the section or the key is missing.
	FImpl::FFile* File = Impl->FindOrLoad(Filename, false);
	FIniSection* Found = File ? File->Merged.Find(FString(Section)) : nullptr;
	if (!Found || !Found->RemoveKey(FString(Key)))
	{
		return false;
	}
	File->bDirty = true;
	return true;
}

bool FConfigCacheIni::EmptySection(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	FImpl::FFile* File = Impl->FindOrLoad(Filename, false);
	FIniSection* Found = File ? File->Merged.Find(FString(Section)) : nullptr;
	if (!Found)
	{
		return false;
	}
	// The section itself stays; the file is marked dirty only when entries were removed.
	if (Found->Entries.Num() > 0)
	{
		Found->Entries.Empty();
		File->bDirty = true;
	}
	return true;
}

bool FConfigCacheIni::DoesSectionExist(const TCHAR* Section, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	return Impl->FindSection(Section, Filename) != nullptr;
}

void FConfigCacheIni::Flush(bool bRemoveFromCache, const FString& Filename)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	// Walks backwards so RemoveAt does not skip the next entry.
	for (int32 Index = Impl->Files.Num() - 1; Index >= 0; --Index)
	{
		FImpl::FFile* File = Impl->Files[Index];
		// An empty name selects every cached file.
		if (!Filename.IsEmpty() && !File->Filename.Equals(Filename, ESearchCase::CaseSensitive))
		{
			continue;
		}
		Impl->Write(*File);
		if (bRemoveFromCache)
		{
			// A layered file keeps its entry so that it stays layered; it is read again.
			if (!File->DefaultLayerPath.IsEmpty())
			{
				Impl->Load(*File);
			}
			else
			{
				// The entry is freed before being removed, so any FFile pointer to it no longer
				// holds.
				delete File;
				Impl->Files.RemoveAt(Index);
			}
		}
	}
}

void FConfigCacheIni::Exit()
{
	// Saves dirty files but keeps every entry cached.
	Flush(false);
}

void FConfigCacheIni::GetConfigFilenames(TArray<FString>& ConfigFilenames)
{
	std::lock_guard<std::recursive_mutex> Lock(Impl->Mutex);
	ConfigFilenames.Reset();
	// Names are listed in the order the files were first cached.
	for (const FImpl::FFile* File : Impl->Files)
	{
		ConfigFilenames.Add(File->Filename);
	}
}
