// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"
#include "UObject/StrongObjectPtr.h"
#include "ZEVWeftaClientComponent.h"

/** The object type's name as the host prints it ("Garment", ...), "Unknown" for another value. */
const TCHAR* GetObjectTypeName(int32 ObjectType);

/** What one received surface mesh holds, as the host reports it. */
struct FReceivedObjectStats
{
	int64 Surfaces = 0;
	int64 Vertices = 0;
	int64 Triangles = 0;
	int64 Materials = 0;
	int64 Images = 0;
	int64 Joints = 0;

	static FReceivedObjectStats FromMesh(const ZevWeftaCore::SurfaceMesh& Mesh);
	FString ToString() const;
};

/**
 * The host's end of the link, as the Wefta editor window holds it: the client component in the
 * transient package, its events bound to raw handlers. Each surface mesh replaces what was known
 * of its object type; everything happens on the game thread.
 */
class FEditorHostLink
{
public:
	FEditorHostLink() = default;
	~FEditorHostLink();

	FEditorHostLink(const FEditorHostLink&) = delete;
	FEditorHostLink& operator=(const FEditorHostLink&) = delete;

	/** Makes the component and opens the link on the topic. */
	bool Open(const FString& Topic);
	/** Destroys the link and lets the component go. */
	void Close();

	UZEVWeftaClientComponent* GetComponent() const { return Component.Get(); }
	bool IsConnected() const { return bConnected; }
	/** Whether the connection was lost since the link opened. */
	bool WasDisconnected() const { return bDisconnected; }

	/** Forgets what arrived, before a new request. */
	void ResetReceived()
	{
		Received.Reset();
		ReceivedMeshes.Reset();
	}
	bool HasReceived(ZevWeftaCore::WeftaObjectType ObjectType) const { return Received.Contains(int32(ObjectType)); }
	/** Object type (a WeftaObjectType value) to what its last surface mesh held. */
	const TMap<int32, FReceivedObjectStats>& GetReceived() const { return Received; }
	/** The last surface mesh of the object type, or null when none arrived since the last reset. */
	const ZevWeftaCore::SurfaceMesh* FindReceivedMesh(int32 ObjectType) const
	{
		return ReceivedMeshes.Find(ObjectType);
	}

private:
	void HandleSurfaceMesh(int32 ObjectType, const ZevWeftaCore::SurfaceMesh& Mesh);
	void HandleConnectionState(bool bInConnected);

	TStrongObjectPtr<UZEVWeftaClientComponent> Component;
	TMap<int32, FReceivedObjectStats> Received;
	TMap<int32, ZevWeftaCore::SurfaceMesh> ReceivedMeshes;
	bool bConnected = false;
	bool bDisconnected = false;
};
