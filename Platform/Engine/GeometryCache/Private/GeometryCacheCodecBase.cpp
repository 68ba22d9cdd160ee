#include "GeometryCacheCodecBase.h"

void UGeometryCacheCodecBase::EncodeSample(const FGeometryCacheMeshData&, TArray<uint8>&) const
{
	checkf(false, TEXT("%s cannot encode: use a concrete codec such as UGeometryCacheCodecV1"), *GetName());
}

bool UGeometryCacheCodecBase::DecodeSample(TArrayView<const uint8>, FGeometryCacheMeshData&) const
{
	checkf(false, TEXT("%s cannot decode: use a concrete codec such as UGeometryCacheCodecV1"), *GetName());
	return false;
}
