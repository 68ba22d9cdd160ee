#pragma once

#include "CoreMinimal.h"

// Named binary blobs an object keeps beside its package's text when it is
// saved (texture source, mesh buffers): the properties stay readable while
// large byte arrays go to the package's bulk file.

// Collects the blobs of one object while its package is saved.
class COREUOBJECT_API FBulkBlobWriter
{
public:
	// Adds a blob; a name is used once per object.
	void Write(const FString& Name, TArrayView<const uint8> Bytes);

	const TArray<TPair<FString, TArray<uint8>>>& GetBlobs() const { return Blobs; }

private:
	TArray<TPair<FString, TArray<uint8>>> Blobs;
};

// The blobs of one object while its package is loaded.
class COREUOBJECT_API FBulkBlobReader
{
public:
	// False (and OutBytes empty) when the object saved no blob of that name.
	bool Read(const FString& Name, TArray<uint8>& OutBytes) const;
	bool Contains(const FString& Name) const { return Blobs.Contains(Name); }

	void Add(const FString& Name, TArray<uint8> Bytes) { Blobs.Add(Name, MoveTemp(Bytes)); }

private:
	TMap<FString, TArray<uint8>> Blobs;
};
