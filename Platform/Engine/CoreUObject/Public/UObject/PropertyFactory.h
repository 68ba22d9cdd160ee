/*
 * Turns a member's C++ type into a property object allocated with new, decided entirely at compile
 * time. The primary TPropertyFactory branches with if constexpr over bool, arithmetic, enum,
 * pointer and class types, and explicit specializations take over for strings, names, text, byte
 * enums, the object slot wrappers and the three containers. Container factories recurse through
 * CreateProperty for their element, key and value types, so a TMap<FName, TArray<TObjectPtr<T>>>
 * becomes a small tree of properties. Object slot properties read and write through
 * TObjectSlotTraits, and the set and map properties override reference visiting because hashed
 * entries cannot be changed in place.
 */
#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/ObjectPtr.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectCodeGen.h"
#include "UObject/UnrealType.h"
#include "UObject/WeakObjectPtrTemplates.h"

// Builds the property of a member from its C++ type. Generated code calls
// AddProperty<decltype(Class::Member)>; the templates below pick the property
// class, the referenced class, enum or struct, and the container operations.
namespace UECodeGen_Private
{
// The class of a referenced type, looked up by type (the type itself may
// be incomplete where the member is declared).
template <typename T>
UClass* ReferencedClass()
{
	// The key is the pointer type with const and volatile stripped, so members of type T* and
	// const T* find the same class, and nothing of T beyond its name is needed.
	return FindClassForTypeKey(TypeKey<std::remove_cv_t<T>*>());
}

// The struct object of a struct that is not a USTRUCT: a core struct
// registered by name, or else an anonymous one copied by assignment.
COREUOBJECT_API UScriptStruct* FindOrAddOpaqueStruct(
	const char* TypeKey, UScriptStruct::ICppStructOps* (*StructOpsFunc)());

template <typename T>
UScriptStruct* StructForType()
{
	// A struct counts as reflected only when it names itself as ReflectedStructType; a struct that
	// merely inherits a base's alias fails the is_same test and falls through to the opaque path.
	if constexpr (requires { typename T::ReflectedStructType; })
	{
		if constexpr (std::is_same_v<typename T::ReflectedStructType, T>)
		{
			return T::StaticStruct();
		}
	}
	// The opaque path is keyed by TypeKey<T>(), and GetCppStructOps<T> supplies the operations the
	// struct object uses to build and copy values of T.
	return FindOrAddOpaqueStruct(TypeKey<T>(), &GetCppStructOps<T>);
}

// Reading and writing the object held by each kind of object slot.
// Every UCLASS derives from UObject first, so its objects start with their UObject.
template <typename TSlot>
struct TObjectSlotTraits;

template <typename T>
struct TObjectSlotTraits<T*>
{
	// reinterpret_cast is used because T may be incomplete, so a static_cast to UObject would not
	// compile; it is only correct because the UObject sits at the start of the object. const_cast
	// lets members of type const T* be read too.
	static UObject* Get(T* const& Slot) { return reinterpret_cast<UObject*>(const_cast<std::remove_cv_t<T>*>(Slot)); }
	// No class check is made here, so the caller must pass an object that really is a T or null.
	static void Set(T*& Slot, UObject* Object) { Slot = reinterpret_cast<T*>(Object); }
};

template <typename T>
struct TObjectSlotTraits<TObjectPtr<T>>
{
	static UObject* Get(const TObjectPtr<T>& Slot)
	{
		return reinterpret_cast<UObject*>(const_cast<std::remove_cv_t<T>*>(Slot.Get()));
	}
	// Assigns through TObjectPtr's operator= that takes a T*, so the slot ends up holding exactly
	// the cast pointer.
	static void Set(TObjectPtr<T>& Slot, UObject* Object) { Slot = reinterpret_cast<T*>(Object); }
};

template <typename T>
struct TObjectSlotTraits<TSubclassOf<T>>
{
	// The slot holds a UClass, which is itself an object, so it is returned as the UObject it
	// starts with.
	static UObject* Get(const TSubclassOf<T>& Slot) { return reinterpret_cast<UObject*>(Slot.Get()); }
	static void Set(TSubclassOf<T>& Slot, UObject* Object) { Slot = reinterpret_cast<UClass*>(Object); }
};

template <typename T>
struct TObjectSlotTraits<TWeakObjectPtr<T>>
{
	// Reads and writes the WeakPtr member directly, so the value returned is whatever that
	// member's Get gives for the current state of the target.
	static UObject* Get(const TWeakObjectPtr<T>& Slot) { return Slot.WeakPtr.Get(); }
	static void Set(TWeakObjectPtr<T>& Slot, UObject* Object) { Slot.WeakPtr = Object; }
};

// An object property of one slot type.
template <typename TSlot, typename TBase>
class TObjectSlotProperty final : public TBase
{
public:
	using TBase::TBase;

	// Address is the slot itself (already offset into its owner or container), never the owning
	// object.
	UObject* GetObjectPropertyValue(const void* Address) const override
	{
		return TObjectSlotTraits<TSlot>::Get(*static_cast<const TSlot*>(Address));
	}
	void SetObjectPropertyValue(void* Address, UObject* Value) const override
	{
		TObjectSlotTraits<TSlot>::Set(*static_cast<TSlot*>(Address), Value);
	}
	// Placement new constructs an empty slot in raw memory; DestroyValue must run on the same
	// memory before it is reused or freed.
	void InitializeValue(void* Dest) const override { new (Dest) TSlot(); }
	void DestroyValue(void* Dest) const override { static_cast<TSlot*>(Dest)->~TSlot(); }
	void CopySingleValue(void* Dest, const void* Src) const override
	{
		*static_cast<TSlot*>(Dest) = *static_cast<const TSlot*>(Src);
	}
};

// A soft object property: its slot holds a path.
template <typename T>
class TSoftObjectSlotProperty final : public FSoftObjectProperty
{
public:
	using SlotType = TSoftObjectPtr<T>;
	using FSoftObjectProperty::FSoftObjectProperty;

	UObject* GetObjectPropertyValue(const void* Address) const override
	{
		// Only a path is stored, so the object returned is whatever ResolveObject finds for that
		// path at the time of the call.
		return static_cast<const SlotType*>(Address)->ToSoftObjectPath().ResolveObject();
	}
	// Setting an object keeps only its path; reading it back resolves that path again.
	void SetObjectPropertyValue(void* Address, UObject* Value) const override
	{
		*static_cast<SlotType*>(Address) = SlotType(FSoftObjectPath(Value));
	}
	FSoftObjectPath GetSoftObjectPathValue(const void* Address) const override
	{
		return static_cast<const SlotType*>(Address)->ToSoftObjectPath();
	}
	void SetSoftObjectPathValue(void* Address, const FSoftObjectPath& Path) const override
	{
		*static_cast<SlotType*>(Address) = SlotType(Path);
	}
	void InitializeValue(void* Dest) const override { new (Dest) SlotType(); }
	void DestroyValue(void* Dest) const override { static_cast<SlotType*>(Dest)->~SlotType(); }
	void CopySingleValue(void* Dest, const void* Src) const override
	{
		*static_cast<SlotType*>(Dest) = *static_cast<const SlotType*>(Src);
	}
};

template <typename T>
struct TPropertyFactory;

template <typename T>
FProperty* CreateProperty(FName Name, EPropertyFlags Flags, int32 Offset)
{
	// Going through this function lets container factories recurse into element types with the
	// same name, flags and offset arguments.
	return TPropertyFactory<T>::Create(Name, Flags, Offset);
}

// True for raw pointers and TObjectPtr only; TSubclassOf, weak and soft pointers do not satisfy
// it.
template <typename T>
concept CObjectSlot = std::is_pointer_v<T> || TIsTObjectPtr<T>::Value;

// The elements of sets and the keys of maps are hashed: references in them
// are reported on copies, and the container is rebuilt when one changed.
template <typename TElement>
bool VisitElementCopy(const FProperty* ElementProp, const TElement& Element, TElement& OutCopy,
	FReferenceCollector& Collector, const UObject* ReferencingObject)
{
	// Visiting a copy leaves the stored element, and so its hash, untouched while the collector
	// may rewrite references.
	OutCopy = Element;
	ElementProp->VisitObjectReferences(&OutCopy, Collector, ReferencingObject);
	// Example: an element holding object A that the collector clears makes the copy null, which
	// differs from the element, so this returns true.
	return !(OutCopy == Element);
}

template <typename TElement>
class TArrayPropertyImpl final : public FArrayProperty
{
public:
	using ArrayType = TArray<TElement>;
	using FArrayProperty::FArrayProperty;

	int32 GetNum(const void* Address) const override { return static_cast<const ArrayType*>(Address)->Num(); }
	void* GetElementPtr(void* Address, int32 Index) const override
	{
		// Returns the address of the element inside the array's own storage, so adding or removing
		// values can invalidate it.
		return &(*static_cast<ArrayType*>(Address))[Index];
	}
	void AddDefaultedValues(void* Address, int32 Count) const override
	{
		static_cast<ArrayType*>(Address)->AddDefaulted(Count);
	}
	void RemoveValues(void* Address, int32 Index, int32 Count) const override
	{
		static_cast<ArrayType*>(Address)->RemoveAt(Index, Count);
	}
	void InitializeValue(void* Dest) const override { new (Dest) ArrayType(); }
	void DestroyValue(void* Dest) const override { static_cast<ArrayType*>(Dest)->~ArrayType(); }
	void CopySingleValue(void* Dest, const void* Src) const override
	{
		*static_cast<ArrayType*>(Dest) = *static_cast<const ArrayType*>(Src);
	}
};

template <typename TElement>
class TSetPropertyImpl final : public FSetProperty
{
public:
	using SetType = TSet<TElement>;
	using FSetProperty::FSetProperty;

	int32 GetNum(const void* Address) const override { return static_cast<const SetType*>(Address)->Num(); }
	void ForEachElement(const void* Address, TFunctionRef<void(const void* Element)> Visit) const override
	{
		for (const TElement& Element : *static_cast<const SetType*>(Address))
		{
			Visit(&Element);
		}
	}
	void AddElement(void* Address, TFunctionRef<void(void* Element)> Fill) const override
	{
		// The element is default-constructed, filled by the caller, then moved in; if an equal
		// element is already present, TSet::Add replaces it and the count does not grow.
		TElement Element{};
		Fill(&Element);
		static_cast<SetType*>(Address)->Add(MoveTemp(Element));
	}
	void EmptyElements(void* Address) const override { static_cast<SetType*>(Address)->Reset(); }
	void InitializeValue(void* Dest) const override { new (Dest) SetType(); }
	void DestroyValue(void* Dest) const override { static_cast<SetType*>(Dest)->~SetType(); }
	void CopySingleValue(void* Dest, const void* Src) const override
	{
		*static_cast<SetType*>(Dest) = *static_cast<const SetType*>(Src);
	}

	void VisitObjectReferences(
		void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override
	{
		SetType& Set = *static_cast<SetType*>(Value);
		// Every element is copied, even when none changes, because whether any changed is known
		// only after the whole pass.
		TArray<TElement> Elements;
		bool bChanged = false;
		for (const TElement& Element : Set)
		{
			TElement Copy{};
			bChanged |= VisitElementCopy(ElementProp, Element, Copy, Collector, ReferencingObject);
			Elements.Add(MoveTemp(Copy));
		}
		if (bChanged)
		{
			// Rebuilding rehashes each element under its new value. Two elements that become
			// equal, such as two references both cleared to null, collapse into one, so the set
			// can shrink.
			Set.Reset();
			for (TElement& Element : Elements)
			{
				Set.Add(MoveTemp(Element));
			}
		}
	}
};

template <typename TKey, typename TValue>
class TMapPropertyImpl final : public FMapProperty
{
public:
	using MapType = TMap<TKey, TValue>;
	using FMapProperty::FMapProperty;

	int32 GetNum(const void* Address) const override { return static_cast<const MapType*>(Address)->Num(); }
	void ForEachPair(const void* Address, TFunctionRef<void(const void* Key, const void* Value)> Visit) const override
	{
		for (const auto& Pair : *static_cast<const MapType*>(Address))
		{
			Visit(&Pair.Key, &Pair.Value);
		}
	}
	void AddPair(void* Address, TFunctionRef<void(void* Key, void* Value)> Fill) const override
	{
		TKey Key{};
		TValue Value{};
		Fill(&Key, &Value);
		static_cast<MapType*>(Address)->Add(MoveTemp(Key), MoveTemp(Value));
	}
	void EmptyPairs(void* Address) const override { static_cast<MapType*>(Address)->Reset(); }
	void InitializeValue(void* Dest) const override { new (Dest) MapType(); }
	void DestroyValue(void* Dest) const override { static_cast<MapType*>(Dest)->~MapType(); }
	void CopySingleValue(void* Dest, const void* Src) const override
	{
		*static_cast<MapType*>(Dest) = *static_cast<const MapType*>(Src);
	}

	void VisitObjectReferences(
		void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override
	{
		MapType& Map = *static_cast<MapType*>(Value);
		// Worked out once, before the loop, rather than once per pair.
		const bool bValuesHoldReferences = ValueProp->ContainsObjectReference(
			EPropertyObjectReferenceType::Strong | EPropertyObjectReferenceType::Weak);
		// When keys cannot hold references, no hash can change, so values are visited in place and
		// nothing is rebuilt.
		if (!KeyProp->ContainsObjectReference(
				EPropertyObjectReferenceType::Strong | EPropertyObjectReferenceType::Weak))
		{
			for (auto& Pair : Map)
			{
				ValueProp->VisitObjectReferences(&Pair.Value, Collector, ReferencingObject);
			}
			return;
		}
		TArray<TPair<TKey, TValue>> Pairs;
		bool bChanged = false;
		for (auto& Pair : Map)
		{
			TKey Key{};
			bChanged |= VisitElementCopy(KeyProp, Pair.Key, Key, Collector, ReferencingObject);
			if (bValuesHoldReferences)
			{
				// The value is visited in place before it is copied into Pairs below, so the
				// rebuilt map carries the updated value as well.
				ValueProp->VisitObjectReferences(&Pair.Value, Collector, ReferencingObject);
			}
			Pairs.Add(TPair<TKey, TValue>(MoveTemp(Key), Pair.Value));
		}
		// When only values changed, bChanged stays false and the map keeps the updates already
		// made in place.
		if (bChanged)
		{
			// If two keys become equal after visiting, TMap::Add replaces the earlier pair, so the
			// later pair in iteration order is the one kept.
			Map.Reset();
			for (TPair<TKey, TValue>& Pair : Pairs)
			{
				Map.Add(MoveTemp(Pair.Key), MoveTemp(Pair.Value));
			}
		}
	}
};

// Maps each fixed-width numeric type to its property class; an arithmetic type with no
// specialization here fails to compile at the Type lookup.
template <typename T>
struct TNumericPropertyClass;
template <>
struct TNumericPropertyClass<int8>
{
	using Type = FInt8Property;
};
template <>
struct TNumericPropertyClass<int16>
{
	using Type = FInt16Property;
};
template <>
struct TNumericPropertyClass<int32>
{
	using Type = FIntProperty;
};
template <>
struct TNumericPropertyClass<int64>
{
	using Type = FInt64Property;
};
template <>
struct TNumericPropertyClass<uint8>
{
	using Type = FByteProperty;
};
template <>
struct TNumericPropertyClass<uint16>
{
	using Type = FUInt16Property;
};
template <>
struct TNumericPropertyClass<uint32>
{
	using Type = FUInt32Property;
};
template <>
struct TNumericPropertyClass<uint64>
{
	using Type = FUInt64Property;
};
template <>
struct TNumericPropertyClass<float>
{
	using Type = FFloatProperty;
};
template <>
struct TNumericPropertyClass<double>
{
	using Type = FDoubleProperty;
};

template <typename T>
struct TPropertyFactory
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		// bool is tested first because it is also an arithmetic type and would otherwise get a
		// numeric property.
		if constexpr (std::is_same_v<T, bool>)
		{
			return new FBoolProperty(Name, Flags, Offset);
		}
		else if constexpr (std::is_arithmetic_v<T>)
		{
			return new typename TNumericPropertyClass<T>::Type(Name, Flags, Offset, sizeof(T));
		}
		else if constexpr (std::is_enum_v<T>)
		{
			// Unscoped enums convert implicitly to their underlying type, so this rejects them
			// even when they declare one; enum classes do not convert and pass.
			static_assert(!std::is_convertible_v<T, std::underlying_type_t<T>>,
				"Plain enums cannot be properties; use TEnumAsByte or an enum class with an explicit underlying type");
			using FUnderlying = std::underlying_type_t<T>;
			// The underlying property describes the number inside the enum value rather than a
			// member, hence the fixed name, no flags and offset 0.
			FNumericProperty* Underlying =
				static_cast<FNumericProperty*>(CreateProperty<FUnderlying>(TEXT("UnderlyingType"), CPF_None, 0));
			return new FEnumProperty(Name, Flags, Offset, Underlying, StaticEnum<T>());
		}
		else if constexpr (std::is_pointer_v<T>)
		{
			using FPointee = std::remove_cv_t<std::remove_pointer_t<T>>;
			if constexpr (std::is_same_v<FPointee, UClass>)
			{
				// A raw UClass pointer gets a class property whose allowed base is UObject's
				// class, so any class fits.
				return new TObjectSlotProperty<T, FClassProperty>(
					Name, Flags, Offset, sizeof(T), UObject::StaticClass());
			}
			else
			{
				return new TObjectSlotProperty<T, FObjectProperty>(
					Name, Flags, Offset, sizeof(T), ReferencedClass<FPointee>());
			}
		}
		else if constexpr (std::is_class_v<T>)
		{
			// Any class type without its own specialization becomes a struct property; the
			// specializations below catch strings, names, text and the wrappers before this branch
			// is reached.
			return new FStructProperty(Name, Flags, Offset, StructForType<T>());
		}
		else
		{
			// The condition depends on T, so the assertion fires only when this branch is
			// instantiated for an unsupported type.
			static_assert(sizeof(T) == 0, "This type cannot be a reflected property");
		}
	}
};

template <>
struct TPropertyFactory<FString>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		return new FStrProperty(Name, Flags, Offset, sizeof(FString));
	}
};

template <>
struct TPropertyFactory<FName>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		return new FNameProperty(Name, Flags, Offset, sizeof(FName));
	}
};

template <>
struct TPropertyFactory<FText>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		return new FTextProperty(Name, Flags, Offset, sizeof(FText));
	}
};

template <typename TEnum>
struct TPropertyFactory<TEnumAsByte<TEnum>>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		static_assert(sizeof(TEnumAsByte<TEnum>) == 1, "TEnumAsByte is stored as one byte");
		FByteProperty* Property = new FByteProperty(Name, Flags, Offset, 1);
		// The byte property keeps the enum so its values can be shown and matched by name.
		Property->Enum = StaticEnum<TEnum>();
		return Property;
	}
};

template <typename T>
struct TPropertyFactory<TObjectPtr<T>>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		// TObjectPtr<UClass> is treated exactly like a raw UClass pointer.
		if constexpr (std::is_same_v<std::remove_cv_t<T>, UClass>)
		{
			return new TObjectSlotProperty<TObjectPtr<T>, FClassProperty>(
				Name, Flags, Offset, sizeof(TObjectPtr<T>), UObject::StaticClass());
		}
		else
		{
			return new TObjectSlotProperty<TObjectPtr<T>, FObjectProperty>(
				Name, Flags, Offset, sizeof(TObjectPtr<T>), ReferencedClass<T>());
		}
	}
};

template <typename T>
struct TPropertyFactory<TSubclassOf<T>>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		// Unlike a plain UClass pointer, the allowed base class passed here is T's class, found
		// through ReferencedClass.
		return new TObjectSlotProperty<TSubclassOf<T>, FClassProperty>(
			Name, Flags, Offset, sizeof(TSubclassOf<T>), ReferencedClass<T>());
	}
};

template <typename T>
struct TPropertyFactory<TWeakObjectPtr<T>>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		return new TObjectSlotProperty<TWeakObjectPtr<T>, FWeakObjectProperty>(
			Name, Flags, Offset, sizeof(TWeakObjectPtr<T>), ReferencedClass<T>());
	}
};

template <typename T>
struct TPropertyFactory<TSoftObjectPtr<T>>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		return new TSoftObjectSlotProperty<T>(Name, Flags, Offset, sizeof(TSoftObjectPtr<T>), ReferencedClass<T>());
	}
};

template <typename TElement>
struct TPropertyFactory<TArray<TElement>>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		// The inner property shares the container's name, takes no flags and has offset 0, because
		// it addresses one element rather than a member of the owner.
		return new TArrayPropertyImpl<TElement>(
			Name, Flags, Offset, sizeof(TArray<TElement>), CreateProperty<TElement>(Name, CPF_None, 0));
	}
};

template <typename TElement>
struct TPropertyFactory<TSet<TElement>>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		return new TSetPropertyImpl<TElement>(
			Name, Flags, Offset, sizeof(TSet<TElement>), CreateProperty<TElement>(Name, CPF_None, 0));
	}
};

template <typename TKey, typename TValue>
struct TPropertyFactory<TMap<TKey, TValue>>
{
	static FProperty* Create(FName Name, EPropertyFlags Flags, int32 Offset)
	{
		return new TMapPropertyImpl<TKey, TValue>(Name, Flags, Offset, sizeof(TMap<TKey, TValue>),
			CreateProperty<TKey>(Name, CPF_None, 0), CreateProperty<TValue>(Name, CPF_None, 0));
	}
};

// The entry point of generated code: one reflected member.
template <typename T>
void AddProperty(UStruct* Owner, const FPropertyParams& Params)
{
	// Stripping const and volatile sends const members to the same factory as non-const ones.
	FProperty* Property = CreateProperty<std::remove_cv_t<T>>(FName(Params.Name), Params.Flags, Params.Offset);
	// Remaining parameters are applied after creation, so each factory needs only the name, flags
	// and offset.
	ApplyPropertyParams(Property, Params);
	Owner->AddCppProperty(Property);
}
}
