#pragma once

#include "CoreMinimal.h"
#include "ModuleDescriptor.h"
#include "PluginReferenceDescriptor.h"

enum class EPluginEnabledByDefault : uint8
{
	Unspecified,
	Enabled,
	Disabled,
};

// The contents of a .uplugin file.
struct PROJECTS_API FPluginDescriptor
{
	int32 FileVersion = 3;
	int32 Version = 0;
	FString VersionName;
	FString FriendlyName;
	FString Description;
	FString Category;
	FString CreatedBy;
	FString CreatedByURL;
	FString DocsURL;
	FString MarketplaceURL;
	FString SupportURL;
	FString EngineVersion;
	TArray<FModuleDescriptor> Modules;
	EPluginEnabledByDefault EnabledByDefault = EPluginEnabledByDefault::Unspecified;
	bool bCanContainContent = false;
	bool bIsBetaVersion = false;
	bool bIsExperimentalVersion = false;
	bool bInstalled = false;
	TArray<FPluginReferenceDescriptor> Plugins;

	// Reads a descriptor file; on failure the reason says what is wrong.
	bool Load(const FString& FileName, FText* OutFailReason = nullptr);
	bool Load(const FString& FileName, FText& OutFailReason);
	// Reads a descriptor from its JSON text.
	bool Read(const FString& Text, FText* OutFailReason = nullptr);
	bool Read(const FString& Text, FText& OutFailReason);
};
