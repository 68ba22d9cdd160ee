/*
 * Defines HHitProxy's type, which has no parent type, and HActor's type beneath it.
 */
#include "HitProxies.h"

const HHitProxyType* HHitProxy::StaticGetType()
{
	static const HHitProxyType Type(nullptr, TEXT("HHitProxy"));
	return &Type;
}

IMPLEMENT_HIT_PROXY(HActor, HHitProxy)
