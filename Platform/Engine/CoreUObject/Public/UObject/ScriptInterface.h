#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include <concepts>
#include <cstddef>

// An engine object together with its view as one of the C++ interfaces its class implements. The
// stand-in reflects no interfaces, so the object's class must derive from the interface in C++.
template <class InterfaceType>
class TScriptInterface
{
public:
	TScriptInterface() = default;
	TScriptInterface(std::nullptr_t) {}
	template <class U>
	requires std::derived_from<U, UObject> && std::convertible_to<U*, InterfaceType*> TScriptInterface(U* Object)
		: ObjectPointer(Object)
		, InterfacePointer(Object)
	{
	}

	UObject* GetObject() const { return ObjectPointer; }
	InterfaceType* GetInterface() const { return InterfacePointer; }

	InterfaceType* operator->() const
	{
		check(InterfacePointer);
		return InterfacePointer;
	}
	InterfaceType& operator*() const
	{
		check(InterfacePointer);
		return *InterfacePointer;
	}
	explicit operator bool() const { return InterfacePointer != nullptr; }

	friend bool operator==(const TScriptInterface& A, const TScriptInterface& B)
	{
		return A.ObjectPointer == B.ObjectPointer;
	}

private:
	UObject* ObjectPointer = nullptr;
	InterfaceType* InterfacePointer = nullptr;
};
