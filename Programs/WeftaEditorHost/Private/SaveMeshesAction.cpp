// Copyright ZEV. All Rights Reserved.

#include "SaveMeshesAction.h"

#include "Components/DynamicMeshComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "EditorHostOutput.h"
#include "EditorHostSession.h"
#include "GroomComponent.h"
#include "UObject/Package.h"
#include "Utils/ZEVWeftaEditorUtils.h"
#include "WeftaMeshTypes.h"
#include "ZEVDynamicMeshData.h"
#include "ZEVSkeletalMeshData.h"

namespace
{
const TCHAR* const SavePath = TEXT("/Game/Wefta");

/** The preview of a mesh with joints as the viewport holds it, saved as a skeletal mesh. */
bool SaveSkeletalPreview(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name)
{
	FZEVSkeletalMeshData Data;
	ZEVEditorUtils::SurfaceMeshToSkeletalMeshData(Mesh, Name, &Data);
	if (Data.SkeletalMesh == nullptr)
	{
		return false;
	}
	USkeletalMeshComponent* Component = NewObject<USkeletalMeshComponent>(GetTransientPackage());
	Component->SetSkeletalMesh(Data.SkeletalMesh);
	ZEVEditorUtils::SaveAsSkeletalMesh(SavePath, Name, {Component});
	return true;
}

/** The preview of a mesh without joints (with its grooms attached), saved as a static mesh. */
bool SaveStaticPreview(const ZevWeftaCore::SurfaceMesh& Mesh, const FString& Name)
{
	FZEVDynamicMeshData Data;
	ZEVEditorUtils::SurfaceMeshToDynamicMeshData(Mesh, Name, &Data);
	if (!Data.DynamicMesh)
	{
		return false;
	}
	UDynamicMeshComponent* Component = NewObject<UDynamicMeshComponent>(GetTransientPackage());
	Component->SetMesh(UE::Geometry::FDynamicMesh3(*Data.DynamicMesh));
	for (int32 Index = 0; Index < Data.Materials.Num(); ++Index)
	{
		Component->SetMaterial(Index, Data.Materials[Index].Material);
	}
	for (int32 Index = 0; Index < Data.Grooms.Num(); ++Index)
	{
		UGroomComponent* Groom =
			NewObject<UGroomComponent>(GetTransientPackage(), *FString::Printf(TEXT("GroomComponent%d"), Index));
		Groom->SetGroomAsset(Data.Grooms[Index]);
		Groom->SetupAttachment(Component);
	}
	ZEVEditorUtils::SaveAsStaticMesh(SavePath, Name, {Component});
	return true;
}
} // namespace

bool FSaveMeshesAction::Run(FEditorHostSession& Session)
{
	const FEditorHostLink& Link = Session.GetLink();
	TArray<int32> ObjectTypes;
	Link.GetReceived().GetKeys(ObjectTypes);
	ObjectTypes.Sort();
	for (const int32 ObjectType : ObjectTypes)
	{
		const ZevWeftaCore::SurfaceMesh* Mesh = Link.FindReceivedMesh(ObjectType);
		checkf(Mesh, TEXT("every object type received keeps its mesh"));
		const FString Name = GetObjectTypeName(ObjectType);
		const bool bSkeletal = !Mesh->Joints.empty();
		const bool bSaved = bSkeletal ? SaveSkeletalPreview(*Mesh, Name) : SaveStaticPreview(*Mesh, Name);
		HostPrint(bSaved ? FString::Printf(TEXT("%s saved as a %s mesh: %s/%s"), *Name,
							   bSkeletal ? TEXT("skeletal") : TEXT("static"), SavePath, *Name)
						 : FString::Printf(TEXT("%s not saved: its preview could not be built"), *Name));
	}
	return true;
}
