// Copyright ZEV. All Rights Reserved.

#include "BuildMaterialsAction.h"

#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "MeshMaterialBuild.h"
#include "Utils/ZEVWeftaEditorUtils.h"

// Prints the Substance notice at most once per run, then reports the meshes of every object type
// received since the last reset; it prints but never fails, so it always returns true.
bool FBuildMaterialsAction::Run(FEditorHostSession& Session)
{
	// The host runs without the Substance plug-in: nothing ever reports it installed.
	if (!ZEVEditorUtils::SubstanceInstalled)
	{
		HostPrint(TEXT("Substance plug-in not installed: Substance materials use the default material"));
	}

	const FEditorHostLink& Link = Session.GetLink();
	TArray<int32> ObjectTypes;
	Link.GetReceived().GetKeys(ObjectTypes);
	// Map keys come in no set order, so sorting by WeftaObjectType value keeps the printed report
	// in the same order on every run.
	ObjectTypes.Sort();
	for (const int32 ObjectType : ObjectTypes)
	{
		const ZevWeftaCore::SurfaceMesh* Mesh = Link.FindReceivedMesh(ObjectType);
		// HandleSurfaceMesh fills Received and ReceivedMeshes under the same key, and
		// ResetReceived clears both, so a key from GetReceived always has a mesh.
		checkf(Mesh, TEXT("every object type received keeps its mesh"));
		const FMeshMaterialBuild Build = BuildMeshMaterials(*Mesh);
		const TCHAR* TypeName = GetObjectTypeName(ObjectType);
		HostPrint(FString::Printf(TEXT("%s materials (%s): %s"), TypeName, *Build.MeshName, *Build.ToString()));
		for (const FString& Line : Build.Fallbacks)
		{
			HostPrint(FString::Printf(TEXT("%s fallback: %s"), TypeName, *Line));
		}
		for (const FString& Line : Build.SkippedImages)
		{
			HostPrint(FString::Printf(TEXT("%s %s"), TypeName, *Line));
		}
	}
	return true;
}
