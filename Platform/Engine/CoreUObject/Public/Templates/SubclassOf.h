#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"

// A class reference that is meant to be T or one of its subclasses.
template <class T>
class TSubclassOf
{
public:
	using ElementType = T;

	TSubclassOf() = default;
	TSubclassOf(std::nullptr_t) {}
	TSubclassOf(UClass* From)
		: Class(From)
	{
	}
	template <class U>
	requires std::convertible_to<U*, T*> TSubclassOf(const TSubclassOf<U>& From)
		: Class(From.Get())
	{
	}

	TSubclassOf& operator=(UClass* From)
	{
		Class = From;
		return *this;
	}

	// The stored class, whatever it is.
	UClass* Get() const { return Class; }
	// The class when it is T or a subclass of it, else null.
	UClass* operator*() const { return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr; }
	UClass* operator->() const { return **this; }
	operator UClass*() const { return **this; }

	T* GetDefaultObject() const
	{
		UClass* Valid = **this;
		return Valid ? static_cast<T*>(Valid->GetDefaultObject()) : nullptr;
	}

	bool operator==(const TSubclassOf& Other) const { return Class == Other.Class; }
	friend uint32 GetTypeHash(const TSubclassOf& Value) { return PointerHash(Value.Class); }

private:
	UClass* Class = nullptr;
};
