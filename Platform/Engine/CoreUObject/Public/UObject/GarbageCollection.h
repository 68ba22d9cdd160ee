#pragma once

#include "CoreMinimal.h"
#include "CoreGlobals.h"
#include "UObject/ObjectMacros.h"
#include "UObject/ObjectPtr.h"

class UObject;
class UStruct;
class FProperty;

// The flags that keep an object alive through a collection without any
// reference to it: standalone objects (assets) in the editor.
#define GARBAGE_COLLECTION_KEEPFLAGS (GIsEditor ? RF_Standalone : RF_NoFlags)

// Destroys every object that is not reachable. Reachable are the rooted
// objects, the objects with any of KeepFlags, the objects FGCObject instances
// report, and everything those reach through reflected object references
// (also inside arrays, sets, maps and structs), through AddReferencedObjects
// and through outers (an object keeps its outer alive). References to objects
// marked as garbage are cleared instead of followed. Every collection here is
// a full purge: unreachable objects are destroyed before it returns.
COREUOBJECT_API void CollectGarbage(EObjectFlags KeepFlags, bool bPerformFullPurge = true);

// True while CollectGarbage runs.
COREUOBJECT_API bool IsGarbageCollecting();

// Receives the object references an object, a struct value or an FGCObject
// reports. Garbage collection, reference queries and duplication each
// implement one.
class COREUOBJECT_API FReferenceCollector
{
public:
	virtual ~FReferenceCollector() = default;

	// Called for each reference. The collector may clear or redirect it.
	virtual void HandleObjectReference(
		UObject*& InObject, const UObject* InReferencingObject, const FProperty* InReferencingProperty) = 0;
	virtual bool IsIgnoringArchetypeRef() const { return false; }
	virtual bool IsIgnoringTransient() const { return false; }
	// Weak references are reported only to collectors that want them.
	virtual bool WantsWeakReferences() const { return false; }

	template <class UObjectType>
	void AddReferencedObject(UObjectType*& Object, const UObject* ReferencingObject = nullptr,
		const FProperty* ReferencingProperty = nullptr)
	{
		UObject* Reference = const_cast<UObject*>(static_cast<const UObject*>(Object));
		HandleObjectReference(Reference, ReferencingObject, ReferencingProperty);
		if (Reference != static_cast<const UObject*>(Object))
		{
			Object = static_cast<UObjectType*>(Reference);
		}
	}

	template <class UObjectType>
	void AddReferencedObject(TObjectPtr<UObjectType>& Object, const UObject* ReferencingObject = nullptr,
		const FProperty* ReferencingProperty = nullptr)
	{
		UObjectType* Raw = Object.Get();
		AddReferencedObject(Raw, ReferencingObject, ReferencingProperty);
		Object = Raw;
	}

	template <class UObjectType>
	void AddStableReference(UObjectType** Object)
	{
		AddReferencedObject(*Object);
	}

	template <class UObjectType>
	void AddStableReference(TObjectPtr<UObjectType>* Object)
	{
		AddReferencedObject(*Object);
	}

	template <class ElementType>
	void AddReferencedObjects(TArray<ElementType>& Objects, const UObject* ReferencingObject = nullptr,
		const FProperty* ReferencingProperty = nullptr)
	{
		for (ElementType& Object : Objects)
		{
			AddReferencedObject(Object, ReferencingObject, ReferencingProperty);
		}
	}

	// Elements of sets and keys of maps are hashed: they are reported on
	// copies, and the container is rebuilt only when a reference changed.
	template <class ElementType>
	void AddReferencedObjects(TSet<ElementType>& Objects, const UObject* ReferencingObject = nullptr,
		const FProperty* ReferencingProperty = nullptr)
	{
		TArray<ElementType> Elements;
		bool bChanged = false;
		for (const ElementType& Element : Objects)
		{
			ElementType Copy = Element;
			AddReferencedObject(Copy, ReferencingObject, ReferencingProperty);
			bChanged |= !(Copy == Element);
			Elements.Add(Copy);
		}
		if (bChanged)
		{
			Objects.Reset();
			for (const ElementType& Element : Elements)
			{
				Objects.Add(Element);
			}
		}
	}

	template <class KeyType, class ValueType>
	void AddReferencedObjects(TMap<KeyType, ValueType>& Map, const UObject* ReferencingObject = nullptr,
		const FProperty* ReferencingProperty = nullptr)
	{
		constexpr bool bKeyIsObject = IsObjectReference<KeyType>();
		constexpr bool bValueIsObject = IsObjectReference<ValueType>();
		static_assert(bKeyIsObject || bValueIsObject, "The map holds no object references");
		if constexpr (bKeyIsObject)
		{
			TArray<TPair<KeyType, ValueType>> Pairs;
			bool bChanged = false;
			for (auto& Pair : Map)
			{
				KeyType Key = Pair.Key;
				AddReferencedObject(Key, ReferencingObject, ReferencingProperty);
				bChanged |= !(Key == Pair.Key);
				if constexpr (bValueIsObject)
				{
					AddReferencedObject(Pair.Value, ReferencingObject, ReferencingProperty);
				}
				Pairs.Add(TPair<KeyType, ValueType>(Key, Pair.Value));
			}
			if (bChanged)
			{
				Map.Reset();
				for (TPair<KeyType, ValueType>& Pair : Pairs)
				{
					Map.Add(Pair.Key, Pair.Value);
				}
			}
		}
		else
		{
			for (auto& Pair : Map)
			{
				AddReferencedObject(Pair.Value, ReferencingObject, ReferencingProperty);
			}
		}
	}

	// Reports the references held in the reflected properties of a struct value.
	void AddPropertyReferences(const UStruct* Struct, void* Instance, const UObject* ReferencingObject = nullptr);

private:
	template <class T>
	static constexpr bool IsObjectReference()
	{
		return std::is_pointer_v<T> || TIsTObjectPtr<T>::Value;
	}
};
