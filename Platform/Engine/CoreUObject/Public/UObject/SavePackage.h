#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

enum ESaveFlags : uint32
{
	SAVE_None = 0x00000000,
	SAVE_NoError = 0x00000001,
	SAVE_FromAutosave = 0x00000002,
	SAVE_KeepDirty = 0x00000004,
	SAVE_Async = 0x00000010,
	SAVE_Unversioned = 0x00000020,
	SAVE_CutdownPackage = 0x00000040,
	SAVE_KeepEditorOnlyCookedPackages = 0x00000080,
	SAVE_Concurrent = 0x00000100,
	SAVE_DiffOnly = 0x00000200,
	SAVE_DiffCallstack = 0x00000400,
	SAVE_ComputeHash = 0x00000800,
	SAVE_CompareLinker = 0x00001000,
	SAVE_BulkDataByReference = 0x00002000,
	SAVE_Unversioned_Properties = 0x00004000,
	SAVE_Optional = 0x00008000,
	SAVE_AllowTimeout = 0x00010000,
	SAVE_RehydratePayloads = 0x00020000,
	SAVE_CookSoftPackageReferencesOnlyEditorOnly = 0x00040000,
};
ENUM_CLASS_FLAGS(ESaveFlags)

// How UPackage::SavePackage saves. The stand-in saves every object of the
// package that is not transient, whatever TopLevelFlags say; of SaveFlags it
// honours SAVE_KeepDirty (the package stays dirty) and SAVE_NoError (a refused
// save logs warnings instead of errors).
struct FSavePackageArgs
{
	EObjectFlags TopLevelFlags = RF_NoFlags;
	uint32 SaveFlags = SAVE_None;
	bool bForceByteSwapping = false;
	bool bWarnOfLongFilename = true;
	bool bSlowTask = true;
};
