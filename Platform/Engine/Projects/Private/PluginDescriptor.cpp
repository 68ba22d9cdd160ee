#include "PluginDescriptor.h"

#include "DescriptorJson.h"
#include "Misc/FileHelper.h"

using UE::Projects::Private::FJsonValue;

namespace
{
// The newest descriptor layout this reader knows.
constexpr int32 LatestPluginDescriptorFileVersion = 3;

bool Fail(FText* OutFailReason, const FString& Reason)
{
	if (OutFailReason)
	{
		*OutFailReason = FText::FromString(Reason);
	}
	return false;
}

// An absent list is empty; false when the field is not an array of strings.
bool ReadStringList(const FJsonValue& Object, const TCHAR* Name, TArray<FString>& Out)
{
	const FJsonValue* List = Object.Field(Name);
	if (!List)
	{
		return true;
	}
	if (List->Type != FJsonValue::EType::Array)
	{
		return false;
	}
	for (const TSharedPtr<FJsonValue>& Item : List->Array)
	{
		if (Item->Type != FJsonValue::EType::String)
		{
			return false;
		}
		Out.Add(Item->String);
	}
	return true;
}

bool ReadModules(const FJsonValue& Root, TArray<FModuleDescriptor>& OutModules, FText* OutFailReason)
{
	const FJsonValue* Modules = Root.Field(TEXT("Modules"));
	if (!Modules)
	{
		return true;
	}
	if (Modules->Type != FJsonValue::EType::Array)
	{
		return Fail(OutFailReason, TEXT("'Modules' must be an array"));
	}
	for (const TSharedPtr<FJsonValue>& Entry : Modules->Array)
	{
		if (Entry->Type != FJsonValue::EType::Object)
		{
			return Fail(OutFailReason, TEXT("An entry of 'Modules' is not an object"));
		}
		FString Name;
		if (!Entry->TryGetString(TEXT("Name"), Name) || Name.IsEmpty())
		{
			return Fail(OutFailReason, TEXT("A module has no 'Name' field"));
		}
		FString TypeName;
		if (!Entry->TryGetString(TEXT("Type"), TypeName))
		{
			return Fail(OutFailReason, FString::Printf(TEXT("Module '%s' has no 'Type' field"), *Name));
		}
		const EHostType::Type Type = EHostType::FromString(*TypeName);
		if (Type == EHostType::Max)
		{
			return Fail(
				OutFailReason, FString::Printf(TEXT("Module '%s' has an unknown 'Type' of '%s'"), *Name, *TypeName));
		}
		ELoadingPhase::Type Phase = ELoadingPhase::Default;
		FString PhaseName;
		if (Entry->TryGetString(TEXT("LoadingPhase"), PhaseName))
		{
			Phase = ELoadingPhase::FromString(*PhaseName);
			if (Phase == ELoadingPhase::Max)
			{
				return Fail(OutFailReason,
					FString::Printf(TEXT("Module '%s' has an unknown 'LoadingPhase' of '%s'"), *Name, *PhaseName));
			}
		}
		FModuleDescriptor Module(FName(*Name), Type, Phase);
		if (!ReadStringList(*Entry, TEXT("PlatformAllowList"), Module.PlatformAllowList) ||
			!ReadStringList(*Entry, TEXT("PlatformDenyList"), Module.PlatformDenyList))
		{
			return Fail(OutFailReason,
				FString::Printf(TEXT("Module '%s' has a platform list that is not an array of names"), *Name));
		}
		OutModules.Add(Module);
	}
	return true;
}

bool ReadPluginReferences(const FJsonValue& Root, TArray<FPluginReferenceDescriptor>& OutPlugins, FText* OutFailReason)
{
	const FJsonValue* Plugins = Root.Field(TEXT("Plugins"));
	if (!Plugins)
	{
		return true;
	}
	if (Plugins->Type != FJsonValue::EType::Array)
	{
		return Fail(OutFailReason, TEXT("'Plugins' must be an array"));
	}
	for (const TSharedPtr<FJsonValue>& Entry : Plugins->Array)
	{
		FPluginReferenceDescriptor Reference;
		if (Entry->Type != FJsonValue::EType::Object || !Entry->TryGetString(TEXT("Name"), Reference.Name))
		{
			return Fail(OutFailReason, TEXT("A plug-in reference has no 'Name' field"));
		}
		if (!Entry->TryGetBool(TEXT("Enabled"), Reference.bEnabled))
		{
			return Fail(
				OutFailReason, FString::Printf(TEXT("Plug-in reference '%s' has no 'Enabled' field"), *Reference.Name));
		}
		Entry->TryGetBool(TEXT("Optional"), Reference.bOptional);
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
		return Fail(OutFailReason, FString::Printf(TEXT("Failed to open descriptor file '%s'"), *FileName));
	}
	return Read(Text, OutFailReason);
}

bool FPluginDescriptor::Load(const FString& FileName, FText& OutFailReason)
{
	return Load(FileName, &OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText& OutFailReason)
{
	return Read(Text, &OutFailReason);
}

bool FPluginDescriptor::Read(const FString& Text, FText* OutFailReason)
{
	FJsonValue Root;
	FString ParseError;
	if (!UE::Projects::Private::ParseJson(Text, Root, ParseError))
	{
		return Fail(OutFailReason, FString::Printf(TEXT("Failed to read the descriptor: %s"), *ParseError));
	}
	if (Root.Type != FJsonValue::EType::Object)
	{
		return Fail(OutFailReason, TEXT("The descriptor is not a JSON object"));
	}

	int32 NewFileVersion = 0;
	if (!Root.TryGetInt(TEXT("FileVersion"), NewFileVersion) &&
		!Root.TryGetInt(TEXT("PluginFileVersion"), NewFileVersion))
	{
		return Fail(OutFailReason, TEXT("The descriptor has no 'FileVersion' field"));
	}
	if (NewFileVersion < 1 || NewFileVersion > LatestPluginDescriptorFileVersion)
	{
		return Fail(
			OutFailReason, FString::Printf(TEXT("The descriptor's 'FileVersion' %d is not supported"), NewFileVersion));
	}

	FPluginDescriptor Result;
	Result.FileVersion = NewFileVersion;
	Root.TryGetInt(TEXT("Version"), Result.Version);
	Root.TryGetString(TEXT("VersionName"), Result.VersionName);
	Root.TryGetString(TEXT("FriendlyName"), Result.FriendlyName);
	Root.TryGetString(TEXT("Description"), Result.Description);
	Root.TryGetString(TEXT("Category"), Result.Category);
	Root.TryGetString(TEXT("CreatedBy"), Result.CreatedBy);
	Root.TryGetString(TEXT("CreatedByURL"), Result.CreatedByURL);
	Root.TryGetString(TEXT("DocsURL"), Result.DocsURL);
	Root.TryGetString(TEXT("MarketplaceURL"), Result.MarketplaceURL);
	Root.TryGetString(TEXT("SupportURL"), Result.SupportURL);
	Root.TryGetString(TEXT("EngineVersion"), Result.EngineVersion);
	Root.TryGetBool(TEXT("CanContainContent"), Result.bCanContainContent);
	Root.TryGetBool(TEXT("IsBetaVersion"), Result.bIsBetaVersion);
	Root.TryGetBool(TEXT("IsExperimentalVersion"), Result.bIsExperimentalVersion);
	Root.TryGetBool(TEXT("Installed"), Result.bInstalled);
	bool bEnabledByDefault = false;
	if (Root.TryGetBool(TEXT("EnabledByDefault"), bEnabledByDefault))
	{
		Result.EnabledByDefault =
			bEnabledByDefault ? EPluginEnabledByDefault::Enabled : EPluginEnabledByDefault::Disabled;
	}
	if (!ReadModules(Root, Result.Modules, OutFailReason) || !ReadPluginReferences(Root, Result.Plugins, OutFailReason))
	{
		return false;
	}
	*this = Result;
	return true;
}
