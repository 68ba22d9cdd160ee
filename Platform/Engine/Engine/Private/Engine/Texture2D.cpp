/*
 * Reports a 2D texture's size from its render resource, or 0 while it has none.
 */
#include "Engine/Texture2D.h"

#include "TextureResource.h"

int32 UTexture2D::GetSizeX() const
{
	return GetResource() ? static_cast<int32>(GetResource()->GetSizeX()) : 0;
}

int32 UTexture2D::GetSizeY() const
{
	return GetResource() ? static_cast<int32>(GetResource()->GetSizeY()) : 0;
}
