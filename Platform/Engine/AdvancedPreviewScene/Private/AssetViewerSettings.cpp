/*
 * Gives the shared settings one profile named Profile_0, and returns the class default object as
 * the instance.
 */
#include "AssetViewerSettings.h"

UAssetViewerSettings::UAssetViewerSettings()
{
	FPreviewSceneProfile DefaultProfile;
	DefaultProfile.ProfileName = TEXT("Profile_0");
	Profiles.Add(DefaultProfile);
}

UAssetViewerSettings* UAssetViewerSettings::Get()
{
	return GetMutableDefault<UAssetViewerSettings>();
}
