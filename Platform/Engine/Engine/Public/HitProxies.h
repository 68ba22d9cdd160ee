#pragma once

#include "CoreMinimal.h"

class AActor;
class UPrimitiveComponent;

// The type of a hit proxy class, with its parent's, so that a proxy can be asked whether it is
// of a class or one of its subclasses.
struct ENGINE_API HHitProxyType
{
	HHitProxyType(const HHitProxyType* InParent, const TCHAR* InName)
		: Parent(InParent)
		, Name(InName)
	{
	}

	const HHitProxyType* GetParent() const { return Parent; }
	const TCHAR* GetName() const { return Name; }

private:
	const HHitProxyType* Parent;
	const TCHAR* Name;
};

#define DECLARE_HIT_PROXY_BASE(ParentClass)                                                                            \
public:                                                                                                                \
	static const HHitProxyType* StaticGetType();                                                                       \
	const HHitProxyType* GetType() const override                                                                      \
	{                                                                                                                  \
		return StaticGetType();                                                                                        \
	}

// In a hit proxy class's body; IMPLEMENT_HIT_PROXY in one source file defines its type.
#define DECLARE_HIT_PROXY() DECLARE_HIT_PROXY_BASE(void)

#define IMPLEMENT_HIT_PROXY(ClassName, ParentClass)                                                                    \
	const HHitProxyType* ClassName::StaticGetType()                                                                    \
	{                                                                                                                  \
		static const HHitProxyType Type(ParentClass::StaticGetType(), TEXT(#ClassName));                               \
		return &Type;                                                                                                  \
	}

// What a pixel of a viewport's hit-proxy buffer names: the thing drawn there. Renderers draw
// each primitive under a proxy, and a click asks the viewport for the proxy at its pixel.
class ENGINE_API HHitProxy : public TSharedFromThis<HHitProxy>
{
public:
	virtual ~HHitProxy() = default;

	static const HHitProxyType* StaticGetType();
	virtual const HHitProxyType* GetType() const { return StaticGetType(); }

	bool IsA(const HHitProxyType* InType) const
	{
		for (const HHitProxyType* Type = GetType(); Type; Type = Type->GetParent())
		{
			if (Type == InType)
			{
				return true;
			}
		}
		return false;
	}
};

// The proxy of a primitive component drawn for an actor.
class ENGINE_API HActor : public HHitProxy
{
	DECLARE_HIT_PROXY()

public:
	HActor(AActor* InActor, const UPrimitiveComponent* InPrimComponent)
		: Actor(InActor)
		, PrimComponent(InPrimComponent)
	{
	}

	AActor* Actor;
	const UPrimitiveComponent* PrimComponent;
	int32 SectionIndex = INDEX_NONE;
	int32 MaterialIndex = INDEX_NONE;
};

// The proxy as T when it is one, else null.
template <typename T>
T* HitProxyCast(HHitProxy* HitProxy)
{
	return HitProxy && HitProxy->IsA(T::StaticGetType()) ? static_cast<T*>(HitProxy) : nullptr;
}
