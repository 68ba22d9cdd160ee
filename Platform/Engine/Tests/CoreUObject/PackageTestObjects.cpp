/*
 * The test asset writes Payload as a bulk blob only when it is non-empty and reads it back on
 * load.
 */
#include "PackageTestObjects.h"

#include "UObject/BulkBlobs.h"

UPackageTestAsset::UPackageTestAsset()
	: bBitfield(0)
{
}

void UPackageTestAsset::SaveBulkBlobs(FBulkBlobWriter& Writer) const
{
	Super::SaveBulkBlobs(Writer);
	if (Payload.Num() > 0)
	{
		Writer.Write(TEXT("Payload"), Payload);
	}
}

void UPackageTestAsset::LoadBulkBlobs(const FBulkBlobReader& Reader)
{
	Super::LoadBulkBlobs(Reader);
	Reader.Read(TEXT("Payload"), Payload);
}

void UPackageTestAsset::PostLoad()
{
	Super::PostLoad();
	// PostLoad records what it could see, so tests can check the load order.
	PostLoadSawOtherValue = OtherPackageRef ? OtherPackageRef->Value : -1;
	PostLoadSawPayloadSize = Payload.Num();
}
