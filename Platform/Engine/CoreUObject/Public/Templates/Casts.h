#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

#include <type_traits>

namespace ECastCheckedType
{
enum Type
{
	NullAllowed,
	NullChecked,
};
}

namespace UE::CoreUObject::Private
{
[[noreturn]] COREUOBJECT_API void CastCheckedFailed(const UObject* Object, const UClass* ToClass);
}

// The object as a To when it is one (or a subclass), else null. A To that is no engine class (an
// interface, which the stand-in's reflection declares as a plain C++ class) is asked of the
// object's C++ type.
template <class To, class From>
To* Cast(From* Src)
{
	if constexpr (std::is_base_of_v<UObject, To>)
	{
		return Src && Src->IsA(To::StaticClass()) ? static_cast<To*>(Src) : nullptr;
	}
	else
	{
		return dynamic_cast<To*>(Src);
	}
}

template <class To, class From>
const To* Cast(const From* Src)
{
	if constexpr (std::is_base_of_v<UObject, To>)
	{
		return Src && Src->IsA(To::StaticClass()) ? static_cast<const To*>(Src) : nullptr;
	}
	else
	{
		return dynamic_cast<const To*>(Src);
	}
}

template <class To, class From>
To* Cast(const TObjectPtr<From>& Src)
{
	return Cast<To>(Src.Get());
}

// The object as a To when its class is exactly To.
template <class To, class From>
To* ExactCast(From* Src)
{
	return Src && Src->GetClass() == To::StaticClass() ? static_cast<To*>(Src) : nullptr;
}

template <class To, class From>
To* ExactCast(const TObjectPtr<From>& Src)
{
	return ExactCast<To>(Src.Get());
}

// Like Cast, but a failed cast (or a null object, unless allowed) is fatal.
template <class To, class From>
To* CastChecked(From* Src, ECastCheckedType::Type CheckType = ECastCheckedType::NullChecked)
{
	if (Src == nullptr)
	{
		if (CheckType == ECastCheckedType::NullChecked)
		{
			UE::CoreUObject::Private::CastCheckedFailed(nullptr, To::StaticClass());
		}
		return nullptr;
	}
	To* Result = Cast<To>(Src);
	if (Result == nullptr)
	{
		UE::CoreUObject::Private::CastCheckedFailed(Src, To::StaticClass());
	}
	return Result;
}

template <class To, class From>
To* CastChecked(const TObjectPtr<From>& Src, ECastCheckedType::Type CheckType = ECastCheckedType::NullChecked)
{
	return CastChecked<To>(Src.Get(), CheckType);
}
