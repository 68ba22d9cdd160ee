/*
 * Turns the JSON text of a .uplugin file into an FPluginDescriptor. Load reads the file and hands
 * the text to Read. Read parses the JSON and checks the file version, then fills the scalar fields
 * from optional lookups. It reads the Modules and Plugins lists through helpers that check each
 * entry and report the first problem through Fail. Everything is built in a local copy that is
 * assigned to *this only after every step succeeds, so a failed read leaves the descriptor as it
 * was.
 */
#include "PluginDescriptor.h"

#include "DescriptorJson.h"
#include "Misc/FileHelper.h"

using namespace UE::Projects::Private;

namespace
{
// The newest descriptor layout this reader knows.
constexpr int32 LatestPluginDescriptorFileVersion = 3;

// Writes the reason only when the caller asked for one, and always returns false, so callers can
// simply return Fail(...).
bool Fail(FText* OutFailReason, const FString& Reason)
{
	if (OutFailReason)
	{
		*OutFailReason = FText::FromString(Reason);
	}
	return false;
}

// An absent list is empty; false when the field is not an array of strings.
bool ReadStringList(const FJson& Object, const TCHAR* Name, TArray<FString>& Out)
{
	const FJson* List = FindField(Object, Name);
	if (!List)
	{
		return true;
	}
	if (!List->is_array())
	{
		return false;
	}
	// Items are appended; strings added before a bad item stay in Out, but the caller then
	// discards the whole module.
	for (const FJson& Item : *List)
	{
		if (!Item.is_string())
		{
			return false;
		}
		Out.Add(ToFString(Item));
	}
	return true;
}

bool ReadModules(const FJson& Root, TArray<FModuleDescriptor>& OutModules, FText* OutFailReason)
{
	const FJson* Modules = FindField(Root, TEXT("Modules"));
	if (!Modules)
	{
		// A descriptor without Modules has no modules; this is not an error.
		return true;
	}
	if (!Modules->is_array())
	{
		return Fail(OutFailReason, TEXT("'Modules' must be an array"));
	}
	for (const FJson& Entry : *Modules)
	{
		if (!Entry.is_object())
		{
			return Fail(OutFailReason, TEXT("An entry of 'Modules' is not an object"));
		}
		FString Name;
		// An empty name is rejected the same way as a missing one.
		if (!TryGetString(Entry, TEXT("Name"), Name) || Name.IsEmpty())
		{
			return Fail(OutFailReason, TEXT("A module has no 'Name' field"));
		}
		FString TypeName;
		// Type has no default, unlike LoadingPhase below.
		if (!TryGetString(Entry, TEXT("Type"), TypeName))
		{
			return Fail(OutFailReason, FString::Printf(TEXT("Module '%s' has no 'Type' field"), *Name));
		}
		const EHostType::Type Type = EHostType::FromString(*TypeName);
		if (Type == EHostType::Max)
		{
			return Fail(
				OutFailReason, FString::Printf(TEXT("Module '%s' has an unknown 'Type' of '%s'"), *Name, *TypeName));
		}
		// LoadingPhase is optional and defaults to Default, but a name that is present and unknown
		// fails the whole read.
		ELoadingPhase::Type Phase = ELoadingPhase::Default;
		FString PhaseName;
		if (TryGetString(Entry, TEXT("LoadingPhase"), PhaseName))
		{
			Phase = ELoadingPhase::FromString(*PhaseName);
			if (Phase == ELoadingPhase::Max)
			{
				return Fail(OutFailReason,
					FString::Printf(TEXT("Module '%s' has an unknown 'LoadingPhase' of '%s'"), *Name, *PhaseName));
			}
		}
		FModuleDescriptor Module(FName(*Name), Type, Phase);
		if (!ReadStringList(Entry, TEXT("PlatformAllowList"), Module.PlatformAllowList) ||
			!ReadStringList(Entry, TEXT("PlatformDenyList"), Module.PlatformDenyList))
		{
			return Fail(OutFailReason,
				FString::Printf(TEXT("Module '%s' has a platform list that is not an array of names"), *Name));
		}
		// Modules keep file order, which LoadModulesForPhase later follows when loading.
		OutModules.Add(Module);
	}
	return true;
}

bool ReadPluginReferences(const FJson& Root, TArray<FPluginReferenceDescriptor>& OutPlugins, FText* OutFailReason)
{
	const FJson* Plugins = FindField(Root, TEXT("Plugins"));
	if (!Plugins)
	{
		return true;
	}
	if (!Plugins->is_array())
	{
		return Fail(OutFailReason, TEXT("'Plugins' must be an array"));
	}
	for (const FJson& Entry : *Plugins)
	{
		FPluginReferenceDescriptor Reference;
		// An entry that is not an object is reported with the same missing-'Name' message.
		if (!Entry.is_object() || !TryGetString(Entry, TEXT("Name"), Reference.Name))
		{
			return Fail(OutFailReason, TEXT("A plug-in reference has no 'Name' field"));
		}
		if (!TryGetBool(Entry, TEXT("Enabled"), Reference.bEnabled))
		{
			return Fail(
				OutFailReason, FString::Printf(TEXT("Plug-in reference '%s' has no 'Enabled' field"), *Reference.Name));
		}
		// Optional is not required, so the result is ignored and the default false can stay.
		TryGetBool(Entry, TEXT("Optional"), Reference.bOptional);
		OutPlugins.Add(Reference);
	}
	return true;
}
}

bool FPluginDescriptor::Load(const FString& FileName, FText* OutFailReason)
{
	FString Text;
	if (!FFileHelper::LoadFileToString(Text, *FileName))
	{
		// Reading the file is the only check here; all content checks happen in Read.
		return Fail(OutFailReason, FString::Printf(TEXT("Failed to open descriptor file '%s'"), *FileName));
	}
	return Read(Text, OutFailReason);
}

bool FPluginDescriptor::Load(const FString& FileName, FText& OutFailReason)
{
	// The reference overloads only forward to the pointer forms, which always write the reason on
	// failure.
	return Load(FileName, &OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText& OutFailReason)
{
	return Read(Text, &OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText* OutFailReason)
{
	FJson Root;
	FString ParseError;
	if (!ParseJson(Text, Root, ParseError))
	{
		return Fail(OutFailReason, FString::Printf(TEXT("Failed to read the descriptor: %s"), *ParseError));
	}
	if (!Root.is_object())
	{
		return Fail(OutFailReason, TEXT("The descriptor is not a JSON object"));
	}

	int32 NewFileVersion = 0;
	// FileVersion is tried first; PluginFileVersion is the fallback name.
	if (!TryGetInt(Root, TEXT("FileVersion"), NewFileVersion) &&
		!TryGetInt(Root, TEXT("PluginFileVersion"), NewFileVersion))
	{
		return Fail(OutFailReason, TEXT("The descriptor has no 'FileVersion' field"));
	}
	// Only versions 1 to 3 are accepted; e.g. 0 or 4 fails here before any field is read.
	if (NewFileVersion < 1 || NewFileVersion > LatestPluginDescriptorFileVersion)
	{
		return Fail(
			OutFailReason, FString::Printf(TEXT("The descriptor's 'FileVersion' %d is not supported"), NewFileVersion));
	}

	// A fresh descriptor makes fields that are absent from the text take the struct defaults, not
	// the old values of *this.
	FPluginDescriptor Result;
	Result.FileVersion = NewFileVersion;
	// These fields are optional, so lookup failures are ignored.
	TryGetInt(Root, TEXT("Version"), Result.Version);
	TryGetString(Root, TEXT("VersionName"), Result.VersionName);
	TryGetString(Root, TEXT("FriendlyName"), Result.FriendlyName);
	TryGetString(Root, TEXT("Description"), Result.Description);
	TryGetString(Root, TEXT("Category"), Result.Category);
	TryGetString(Root, TEXT("CreatedBy"), Result.CreatedBy);
	TryGetString(Root, TEXT("CreatedByURL"), Result.CreatedByURL);
	TryGetString(Root, TEXT("DocsURL"), Result.DocsURL);
	TryGetString(Root, TEXT("MarketplaceURL"), Result.MarketplaceURL);
	TryGetString(Root, TEXT("SupportURL"), Result.SupportURL);
	TryGetString(Root, TEXT("EngineVersion"), Result.EngineVersion);
	TryGetBool(Root, TEXT("CanContainContent"), Result.bCanContainContent);
	TryGetBool(Root, TEXT("IsBetaVersion"), Result.bIsBetaVersion);
	TryGetBool(Root, TEXT("IsExperimentalVersion"), Result.bIsExperimentalVersion);
	TryGetBool(Root, TEXT("Installed"), Result.bInstalled);
	// EnabledByDefault stays Unspecified when the field is absent; FPlugin::IsEnabled treats
	// Unspecified as on, but IsEnabledByDefault treats it as off.
	bool bEnabledByDefault = false;
	if (TryGetBool(Root, TEXT("EnabledByDefault"), bEnabledByDefault))
	{
		Result.EnabledByDefault =
			bEnabledByDefault ? EPluginEnabledByDefault::Enabled : EPluginEnabledByDefault::Disabled;
	}
	// Modules are read before Plugins; the first failure returns before *this is touched.
	if (!ReadModules(Root, Result.Modules, OutFailReason) || !ReadPluginReferences(Root, Result.Plugins, OutFailReason))
	{
		return false;
	}
	*this = Result;
	return true;
}
