// Copyright ZEV. All Rights Reserved.

#include "EditorHostLink.h"

#include "UObject/Package.h"

using namespace ZevWeftaCore;

const TCHAR* GetObjectTypeName(int32 ObjectType)
{
	// Any int that is not one of the four listed enumerators falls to the default branch and
	// prints as "Unknown".
	switch (WeftaObjectType(ObjectType))
	{
		case WeftaObjectType::Garment:
			return TEXT("Garment");
		case WeftaObjectType::Avatar:
			return TEXT("Avatar");
		case WeftaObjectType::Outfit:
			return TEXT("Outfit");
		case WeftaObjectType::Prop:
			return TEXT("Prop");
		default:
			return TEXT("Unknown");
	}
}

FReceivedObjectStats FReceivedObjectStats::FromMesh(const SurfaceMesh& Mesh)
{
	FReceivedObjectStats Stats;
	Stats.Surfaces = int64(Mesh.Surfaces.size());
	for (const Surface& Part : Mesh.Surfaces)
	{
		Stats.Vertices += int64(Part.Positions.size());
		for (const SurfaceGroup& Group : Part.Groups)
		{
			// Every three indices make one triangle, and integer division drops a remainder, so a
			// group with 7 indices counts as 2 triangles.
			Stats.Triangles += int64(Group.Indices.size() / 3);
		}
	}
	Stats.Materials = int64(Mesh.Materials.size());
	Stats.Images = int64(Mesh.Images.size());
	Stats.Joints = int64(Mesh.Joints.size());
	return Stats;
}

FString FReceivedObjectStats::ToString() const
{
	return FString::Printf(
		TEXT("%lld surfaces, %lld vertices, %lld triangles, %lld materials, %lld images, %lld joints"), Surfaces,
		Vertices, Triangles, Materials, Images, Joints);
}

FEditorHostLink::~FEditorHostLink()
{
	Close();
}

bool FEditorHostLink::Open(const FString& Topic)
{
	// Closing first destroys any earlier component and clears the flags and received meshes, so
	// each open starts fresh.
	Close();
	Component.Reset(NewObject<UZEVWeftaClientComponent>(
		GetTransientPackage(), FName(TEXT("ZEVWeftaClientComponent")), RF_Transient));
	// The handlers are bound and the component is kept even when Create fails, so a caller that
	// gets false still finds a component to close.
	const bool bCreated = Component->Create(Topic);
	Component->OnSurfaceMeshReceived.AddRaw(this, &FEditorHostLink::HandleSurfaceMesh);
	Component->OnConnectionStateChanged.AddRaw(this, &FEditorHostLink::HandleConnectionState);
	return bCreated;
}

void FEditorHostLink::Close()
{
	if (Component)
	{
		Component->Destroy();
		Component.Reset();
	}
	bConnected = false;
	bDisconnected = false;
	ResetReceived();
}

void FEditorHostLink::HandleSurfaceMesh(int32 ObjectType, const SurfaceMesh& Mesh)
{
	// Add replaces an earlier entry for the same object type, so both maps hold only the latest
	// mesh of each type.
	Received.Add(ObjectType, FReceivedObjectStats::FromMesh(Mesh));
	ReceivedMeshes.Add(ObjectType, Mesh);
}

void FEditorHostLink::HandleConnectionState(bool bInConnected)
{
	bConnected = bInConnected;
	if (!bInConnected)
	{
		// bDisconnected stays true after a reconnect; only Close clears it.
		bDisconnected = true;
	}
}
