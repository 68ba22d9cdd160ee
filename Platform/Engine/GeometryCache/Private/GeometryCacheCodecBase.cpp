/*
 * Stands as the abstract codec: every encode, key-sample test or decode call stops with a check
 * failure naming the object, and the false results matter only where checks are compiled out.
 */
#include "GeometryCacheCodecBase.h"

void UGeometryCacheCodecBase::EncodeSample(const FGeometryCacheMeshData&, TArray<uint8>&, bool) const
{
	checkf(false, TEXT("%s cannot encode: use a concrete codec such as UGeometryCacheCodecV1"), *GetName());
}

bool UGeometryCacheCodecBase::IsKeySample(TArrayView<const uint8>) const
{
	checkf(false, TEXT("%s cannot read samples: use a concrete codec such as UGeometryCacheCodecV1"), *GetName());
	return false;
}

bool UGeometryCacheCodecBase::DecodeSample(
	TArrayView<const uint8>, FGeometryCacheMeshData&, const FGeometryCacheMeshData*) const
{
	checkf(false, TEXT("%s cannot decode: use a concrete codec such as UGeometryCacheCodecV1"), *GetName());
	return false;
}
