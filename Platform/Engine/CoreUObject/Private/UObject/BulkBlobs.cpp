/*
 * Named byte blobs. The writer copies each blob into its list and stops when a name repeats,
 * case-sensitively. The reader copies a blob back by name, or clears the output when the name is
 * missing.
 */
#include "UObject/BulkBlobs.h"

void FBulkBlobWriter::Write(const FString& Name, TArrayView<const uint8> Bytes)
{
	for (const TPair<FString, TArray<uint8>>& Blob : Blobs)
	{
		checkf(!Blob.Key.Equals(Name, ESearchCase::CaseSensitive), TEXT("Bulk blob '%s' is written twice"), *Name);
	}
	Blobs.Add(TPair<FString, TArray<uint8>>(Name, TArray<uint8>(Bytes.GetData(), Bytes.Num())));
}

bool FBulkBlobReader::Read(const FString& Name, TArray<uint8>& OutBytes) const
{
	const TArray<uint8>* Found = Blobs.Find(Name);
	OutBytes = Found ? *Found : TArray<uint8>();
	return Found != nullptr;
}
