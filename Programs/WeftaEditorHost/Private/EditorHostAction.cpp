// Copyright ZEV. All Rights Reserved.

#include "EditorHostAction.h"

#include "BuildMaterialsAction.h"
#include "ConnectAction.h"
#include "EditorHostSession.h"
#include "SaveMeshesAction.h"
#include "UpdateAction.h"

FEditorHostScript MakeDefaultScript()
{
	FEditorHostScript Script;
	Script.Add(MakeUnique<FConnectAction>());
	Script.Add(MakeUnique<FUpdateAction>());
	Script.Add(MakeUnique<FBuildMaterialsAction>());
	Script.Add(MakeUnique<FSaveMeshesAction>());
	return Script;
}

bool RunScript(FEditorHostSession& Session, const FEditorHostScript& Script)
{
	for (const TUniquePtr<IEditorHostAction>& Action : Script)
	{
		if (FEditorHostSession::bInterrupted)
		{
			return false;
		}
		UE_LOG(LogTemp, Log, TEXT("WeftaEditorHost: %s"), *Action->GetName());
		if (!Action->Run(Session))
		{
			return false;
		}
	}
	return true;
}
