#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "UObject/SoftObjectPath.h"

// Which kinds of object reference a property holds.
enum class EPropertyObjectReferenceType : uint32
{
	None = 0,
	Strong = 1 << 0,
	Weak = 1 << 1,
	Soft = 1 << 2,
};
ENUM_CLASS_FLAGS(EPropertyObjectReferenceType)

// One reflected member of a class or struct (or the element of a container
// member): its name, flags, metadata, where its value lives and how to
// construct, copy, destroy and trace it.
class COREUOBJECT_API FProperty
{
public:
	FProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize);
	virtual ~FProperty();
	FProperty(const FProperty&) = delete;
	FProperty& operator=(const FProperty&) = delete;

	FName GetFName() const { return NamePrivate; }
	FString GetName() const { return NamePrivate.ToString(); }
	// The C++ type as declared, e.g. "TArray<TObjectPtr<UTexture>>" (empty for container elements).
	const FString& GetCPPType() const { return CppType; }

	EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
	bool HasAnyPropertyFlags(EPropertyFlags FlagsToCheck) const { return (PropertyFlags & FlagsToCheck) != 0; }
	bool HasAllPropertyFlags(EPropertyFlags FlagsToCheck) const
	{
		return (PropertyFlags & FlagsToCheck) == FlagsToCheck;
	}
	void SetPropertyFlags(EPropertyFlags NewFlags) { PropertyFlags |= NewFlags; }
	void ClearPropertyFlags(EPropertyFlags FlagsToClear) { PropertyFlags &= ~FlagsToClear; }

	int32 GetOffset_ForInternal() const { return Offset_Internal; }
	int32 GetElementSize() const { return ElementSize; }
	int32 GetSize() const { return ElementSize * ArrayDim; }

	// The class or struct that declares the property; null for container elements.
	UStruct* GetOwnerStruct() const { return OwnerStruct; }
	UClass* GetOwnerClass() const;
	// The container property of an element property; null otherwise.
	FProperty* GetOwnerProperty() const { return OwnerProperty; }

	const FString& GetMetaData(const TCHAR* Key) const;
	const FString& GetMetaData(const FName& Key) const;
	bool HasMetaData(const TCHAR* Key) const;
	bool HasMetaData(const FName& Key) const;
	void SetMetaData(const TCHAR* Key, const FString& Value);
	const TMap<FName, FString>* GetMetaDataMap() const { return &MetaDataMap; }

	template <typename ValueType = void>
	ValueType* ContainerPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return static_cast<ValueType*>(ContainerVoidPtrToValuePtr(ContainerPtr, ArrayIndex));
	}
	template <typename ValueType = void>
	const ValueType* ContainerPtrToValuePtr(const void* ContainerPtr, int32 ArrayIndex = 0) const
	{
		return static_cast<const ValueType*>(ContainerVoidPtrToValuePtr(const_cast<void*>(ContainerPtr), ArrayIndex));
	}

	// Value operations on the address of a value.
	virtual void InitializeValue(void* Dest) const = 0;
	virtual void DestroyValue(void* Dest) const = 0;
	virtual void CopySingleValue(void* Dest, const void* Src) const = 0;
	void CopyCompleteValue(void* Dest, const void* Src) const { CopySingleValue(Dest, Src); }
	// Copies the property's value from one container (object or struct) to another.
	virtual void CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const;

	// Whether a value holds object references of any of the given kinds.
	virtual bool ContainsObjectReference(
		EPropertyObjectReferenceType InReferenceType = EPropertyObjectReferenceType::Strong) const;
	// Reports the object references in a value to a collector, which may
	// change them (garbage collection clears references to garbage,
	// duplication redirects references to copies).
	virtual void VisitObjectReferences(
		void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const;

	template <typename FieldType>
	bool IsA() const
	{
		return dynamic_cast<const FieldType*>(this) != nullptr;
	}

	// Used while the property table is built.
	void SetOwnerStruct(UStruct* InOwner) { OwnerStruct = InOwner; }
	void SetOwnerProperty(FProperty* InOwner) { OwnerProperty = InOwner; }
	void SetCPPType(const FString& InCppType) { CppType = InCppType; }

	int32 ArrayDim = 1;

protected:
	// Bitfield members have no address of their own; only their container is reachable.
	bool bHasValueAddress = true;

private:
	void* ContainerVoidPtrToValuePtr(void* ContainerPtr, int32 ArrayIndex) const;

	FName NamePrivate;
	EPropertyFlags PropertyFlags;
	int32 Offset_Internal;
	int32 ElementSize;
	FString CppType;
	UStruct* OwnerStruct = nullptr;
	FProperty* OwnerProperty = nullptr;
	TMap<FName, FString> MetaDataMap;
};

template <typename FieldType>
FieldType* CastField(FProperty* Src)
{
	return dynamic_cast<FieldType*>(Src);
}

template <typename FieldType>
const FieldType* CastField(const FProperty* Src)
{
	return dynamic_cast<const FieldType*>(Src);
}

template <typename FieldType>
FieldType* CastFieldChecked(FProperty* Src)
{
	FieldType* Result = dynamic_cast<FieldType*>(Src);
	checkf(Result, TEXT("CastFieldChecked of property '%s' failed"), Src ? *Src->GetName() : TEXT("null"));
	return Result;
}

// A property whose value is a plain C++ value of type InTCppType.
template <typename InTCppType, class TInPropertyBaseClass>
class TProperty : public TInPropertyBaseClass
{
public:
	using TCppType = InTCppType;
	using TInPropertyBaseClass::TInPropertyBaseClass;

	static const TCppType* GetPropertyValuePtr(const void* A) { return static_cast<const TCppType*>(A); }
	static TCppType* GetPropertyValuePtr(void* A) { return static_cast<TCppType*>(A); }
	static const TCppType& GetPropertyValue(const void* A) { return *GetPropertyValuePtr(A); }
	static void SetPropertyValue(void* A, const TCppType& Value) { *GetPropertyValuePtr(A) = Value; }

	TCppType GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const
	{
		return GetPropertyValue(this->template ContainerPtrToValuePtr<void>(Container, ArrayIndex));
	}
	void SetPropertyValue_InContainer(void* Container, const TCppType& Value, int32 ArrayIndex = 0) const
	{
		SetPropertyValue(this->template ContainerPtrToValuePtr<void>(Container, ArrayIndex), Value);
	}
	TCppType* GetPropertyValuePtr_InContainer(void* Container, int32 ArrayIndex = 0) const
	{
		return GetPropertyValuePtr(this->template ContainerPtrToValuePtr<void>(Container, ArrayIndex));
	}

	void InitializeValue(void* Dest) const override { new (Dest) TCppType(); }
	void DestroyValue(void* Dest) const override { GetPropertyValuePtr(Dest)->~TCppType(); }
	void CopySingleValue(void* Dest, const void* Src) const override
	{
		*GetPropertyValuePtr(Dest) = GetPropertyValue(Src);
	}
};

// Numbers: integers of every size and floating point values.
class COREUOBJECT_API FNumericProperty : public FProperty
{
public:
	using FProperty::FProperty;

	virtual bool IsFloatingPoint() const = 0;
	virtual bool IsInteger() const = 0;
	virtual UEnum* GetIntPropertyEnum() const { return nullptr; }
	bool IsEnum() const { return GetIntPropertyEnum() != nullptr; }
	virtual int64 GetSignedIntPropertyValue(const void* Data) const = 0;
	virtual uint64 GetUnsignedIntPropertyValue(const void* Data) const = 0;
	virtual double GetFloatingPointPropertyValue(const void* Data) const = 0;
	virtual void SetIntPropertyValue(void* Data, int64 Value) const = 0;
	virtual void SetIntPropertyValue(void* Data, uint64 Value) const = 0;
	virtual void SetFloatingPointPropertyValue(void* Data, double Value) const = 0;
};

template <typename InTCppType>
class TProperty_Numeric : public TProperty<InTCppType, FNumericProperty>
{
public:
	using Super = TProperty<InTCppType, FNumericProperty>;
	using Super::Super;

	bool IsFloatingPoint() const override { return std::is_floating_point_v<InTCppType>; }
	bool IsInteger() const override { return std::is_integral_v<InTCppType>; }
	int64 GetSignedIntPropertyValue(const void* Data) const override
	{
		return static_cast<int64>(Super::GetPropertyValue(Data));
	}
	uint64 GetUnsignedIntPropertyValue(const void* Data) const override
	{
		return static_cast<uint64>(Super::GetPropertyValue(Data));
	}
	double GetFloatingPointPropertyValue(const void* Data) const override
	{
		return static_cast<double>(Super::GetPropertyValue(Data));
	}
	void SetIntPropertyValue(void* Data, int64 Value) const override
	{
		Super::SetPropertyValue(Data, static_cast<InTCppType>(Value));
	}
	void SetIntPropertyValue(void* Data, uint64 Value) const override
	{
		Super::SetPropertyValue(Data, static_cast<InTCppType>(Value));
	}
	void SetFloatingPointPropertyValue(void* Data, double Value) const override
	{
		Super::SetPropertyValue(Data, static_cast<InTCppType>(Value));
	}
};

class COREUOBJECT_API FInt8Property : public TProperty_Numeric<int8>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

class COREUOBJECT_API FInt16Property : public TProperty_Numeric<int16>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

class COREUOBJECT_API FIntProperty : public TProperty_Numeric<int32>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

class COREUOBJECT_API FInt64Property : public TProperty_Numeric<int64>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

class COREUOBJECT_API FUInt16Property : public TProperty_Numeric<uint16>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

class COREUOBJECT_API FUInt32Property : public TProperty_Numeric<uint32>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

class COREUOBJECT_API FUInt64Property : public TProperty_Numeric<uint64>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

class COREUOBJECT_API FFloatProperty : public TProperty_Numeric<float>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

class COREUOBJECT_API FDoubleProperty : public TProperty_Numeric<double>
{
public:
	using TProperty_Numeric::TProperty_Numeric;
};

// uint8, and TEnumAsByte<E> (then Enum is E's UEnum).
class COREUOBJECT_API FByteProperty : public TProperty_Numeric<uint8>
{
public:
	using TProperty_Numeric::TProperty_Numeric;

	UEnum* GetIntPropertyEnum() const override { return Enum; }

	UEnum* Enum = nullptr;
};

// bool, or a one-bit bitfield reached through accessors of its container.
class COREUOBJECT_API FBoolProperty : public FProperty
{
public:
	typedef bool (*FBitfieldGetter)(const void* Container);
	typedef void (*FBitfieldSetter)(void* Container, bool bValue);

	FBoolProperty(FName InName, EPropertyFlags InFlags, int32 InOffset);
	FBoolProperty(FName InName, EPropertyFlags InFlags, FBitfieldGetter InGetter, FBitfieldSetter InSetter);

	bool IsNativeBool() const { return Getter == nullptr; }
	bool GetPropertyValue(const void* A) const;
	void SetPropertyValue(void* A, bool bValue) const;
	bool GetPropertyValue_InContainer(const void* Container, int32 ArrayIndex = 0) const;
	void SetPropertyValue_InContainer(void* Container, bool bValue, int32 ArrayIndex = 0) const;

	void InitializeValue(void* Dest) const override;
	void DestroyValue(void* Dest) const override;
	void CopySingleValue(void* Dest, const void* Src) const override;
	void CopyCompleteValue_InContainer(void* DestContainer, const void* SrcContainer) const override;

private:
	FBitfieldGetter Getter = nullptr;
	FBitfieldSetter Setter = nullptr;
};

class COREUOBJECT_API FStrProperty : public TProperty<FString, FProperty>
{
public:
	using TProperty::TProperty;
};

class COREUOBJECT_API FNameProperty : public TProperty<FName, FProperty>
{
public:
	using TProperty::TProperty;
};

class COREUOBJECT_API FTextProperty : public TProperty<FText, FProperty>
{
public:
	using TProperty::TProperty;
};

// An enum class with a fixed underlying type: the value is stored as the underlying number.
class COREUOBJECT_API FEnumProperty : public FProperty
{
public:
	FEnumProperty(
		FName InName, EPropertyFlags InFlags, int32 InOffset, FNumericProperty* InUnderlyingProp, UEnum* InEnum);
	~FEnumProperty() override;

	FNumericProperty* GetUnderlyingProperty() const { return UnderlyingProp; }
	UEnum* GetEnum() const { return Enum; }

	void InitializeValue(void* Dest) const override { UnderlyingProp->InitializeValue(Dest); }
	void DestroyValue(void* Dest) const override { UnderlyingProp->DestroyValue(Dest); }
	void CopySingleValue(void* Dest, const void* Src) const override { UnderlyingProp->CopySingleValue(Dest, Src); }

private:
	FNumericProperty* UnderlyingProp;
	UEnum* Enum;
};

// Object references of every kind: the referenced class, and the object in a value.
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
public:
	FObjectPropertyBase(
		FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, UClass* InPropertyClass);

	virtual UObject* GetObjectPropertyValue(const void* PropertyValueAddress) const = 0;
	virtual void SetObjectPropertyValue(void* PropertyValueAddress, UObject* Value) const = 0;
	UObject* GetObjectPropertyValue_InContainer(const void* ContainerAddress, int32 ArrayIndex = 0) const;
	void SetObjectPropertyValue_InContainer(void* ContainerAddress, UObject* Value, int32 ArrayIndex = 0) const;

	void SetPropertyClass(UClass* NewPropertyClass) { PropertyClass = NewPropertyClass; }

	UClass* PropertyClass;
};

// A strong reference (UObject* or TObjectPtr<T>): traced by garbage collection.
class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;

	bool ContainsObjectReference(
		EPropertyObjectReferenceType InReferenceType = EPropertyObjectReferenceType::Strong) const override;
	void VisitObjectReferences(
		void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;
};

// A class reference (UClass* or TSubclassOf<T>); MetaClass is T.
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
	FClassProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, UClass* InMetaClass);

	void SetMetaClass(UClass* NewMetaClass) { MetaClass = NewMetaClass; }

	UClass* MetaClass;
};

// TWeakObjectPtr<T>: not traced; it reads null once the object is gone.
class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;

	bool ContainsObjectReference(
		EPropertyObjectReferenceType InReferenceType = EPropertyObjectReferenceType::Strong) const override;
	void VisitObjectReferences(
		void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;
};

// TSoftObjectPtr<T>: a path; the object reads as set only while it is in memory. Not traced.
class COREUOBJECT_API FSoftObjectProperty : public FObjectPropertyBase
{
public:
	using FObjectPropertyBase::FObjectPropertyBase;

	bool ContainsObjectReference(
		EPropertyObjectReferenceType InReferenceType = EPropertyObjectReferenceType::Strong) const override;

	// The path a value holds, whether or not the object is in memory.
	virtual FSoftObjectPath GetSoftObjectPathValue(const void* PropertyValueAddress) const = 0;
	virtual void SetSoftObjectPathValue(void* PropertyValueAddress, const FSoftObjectPath& Path) const = 0;
};

// A struct value: a USTRUCT, a core struct such as FVector, or any other
// struct copied by assignment (then its UScriptStruct has no properties).
class COREUOBJECT_API FStructProperty : public FProperty
{
public:
	FStructProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, UScriptStruct* InStruct);

	void InitializeValue(void* Dest) const override;
	void DestroyValue(void* Dest) const override;
	void CopySingleValue(void* Dest, const void* Src) const override;
	bool ContainsObjectReference(
		EPropertyObjectReferenceType InReferenceType = EPropertyObjectReferenceType::Strong) const override;
	void VisitObjectReferences(
		void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;

	UScriptStruct* Struct;
};

// Containers: the element properties describe the elements. The C++ container
// operations come from the concrete (generated) property.
class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
	FArrayProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, FProperty* InInner);
	~FArrayProperty() override;

	virtual int32 GetNum(const void* ArrayAddress) const = 0;
	virtual void* GetElementPtr(void* ArrayAddress, int32 Index) const = 0;
	virtual void AddDefaultedValues(void* ArrayAddress, int32 Count) const = 0;
	virtual void RemoveValues(void* ArrayAddress, int32 Index, int32 Count) const = 0;

	bool ContainsObjectReference(
		EPropertyObjectReferenceType InReferenceType = EPropertyObjectReferenceType::Strong) const override;
	void VisitObjectReferences(
		void* Value, FReferenceCollector& Collector, const UObject* ReferencingObject) const override;

	FProperty* Inner;
};

class COREUOBJECT_API FSetProperty : public FProperty
{
public:
	FSetProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, FProperty* InElementProp);
	~FSetProperty() override;

	virtual int32 GetNum(const void* SetAddress) const = 0;
	virtual void ForEachElement(const void* SetAddress, TFunctionRef<void(const void* Element)> Visit) const = 0;
	// Adds an element that Fill sets up from a default-constructed value.
	virtual void AddElement(void* SetAddress, TFunctionRef<void(void* Element)> Fill) const = 0;
	virtual void EmptyElements(void* SetAddress) const = 0;

	bool ContainsObjectReference(
		EPropertyObjectReferenceType InReferenceType = EPropertyObjectReferenceType::Strong) const override;

	FProperty* ElementProp;
};

class COREUOBJECT_API FMapProperty : public FProperty
{
public:
	FMapProperty(FName InName, EPropertyFlags InFlags, int32 InOffset, int32 InElementSize, FProperty* InKeyProp,
		FProperty* InValueProp);
	~FMapProperty() override;

	virtual int32 GetNum(const void* MapAddress) const = 0;
	virtual void ForEachPair(
		const void* MapAddress, TFunctionRef<void(const void* Key, const void* Value)> Visit) const = 0;
	// Adds a pair that Fill sets up from default-constructed values.
	virtual void AddPair(void* MapAddress, TFunctionRef<void(void* Key, void* Value)> Fill) const = 0;
	virtual void EmptyPairs(void* MapAddress) const = 0;

	bool ContainsObjectReference(
		EPropertyObjectReferenceType InReferenceType = EPropertyObjectReferenceType::Strong) const override;

	FProperty* KeyProp;
	FProperty* ValueProp;
};

// Element access to an array value through its property.
class FScriptArrayHelper
{
public:
	FScriptArrayHelper(const FArrayProperty* InProperty, const void* InArray)
		: Property(InProperty)
		, Array(const_cast<void*>(InArray))
	{
	}

	int32 Num() const { return Property->GetNum(Array); }
	bool IsValidIndex(int32 Index) const { return Index >= 0 && Index < Num(); }
	uint8* GetRawPtr(int32 Index = 0) { return static_cast<uint8*>(Property->GetElementPtr(Array, Index)); }
	int32 AddValue() { return AddValues(1); }
	int32 AddValues(int32 Count)
	{
		const int32 OldNum = Num();
		Property->AddDefaultedValues(Array, Count);
		return OldNum;
	}
	void RemoveValues(int32 Index, int32 Count = 1) { Property->RemoveValues(Array, Index, Count); }
	void EmptyValues() { Property->RemoveValues(Array, 0, Num()); }

private:
	const FArrayProperty* Property;
	void* Array;
};

namespace EFieldIteratorFlags
{
enum SuperClassFlags
{
	ExcludeSuper = 0,
	IncludeSuper,
};
}

// Walks the properties of a class or struct (its own first, then those of its
// super types), yielding those that are of type T.
template <class T>
class TFieldIterator
{
public:
	explicit TFieldIterator(const UStruct* InStruct,
		EFieldIteratorFlags::SuperClassFlags SuperClassFlags = EFieldIteratorFlags::IncludeSuper)
		: Struct(InStruct)
		, bIncludeSuper(SuperClassFlags == EFieldIteratorFlags::IncludeSuper)
	{
		SkipToMatch();
	}

	explicit operator bool() const { return Struct != nullptr; }
	bool operator!() const { return Struct == nullptr; }
	T* operator*() const { return Current; }
	T* operator->() const { return Current; }
	TFieldIterator& operator++()
	{
		++Index;
		SkipToMatch();
		return *this;
	}
	// The struct whose properties are being walked at the moment.
	const UStruct* GetStruct() const { return Struct; }

private:
	void SkipToMatch()
	{
		while (Struct)
		{
			const TArray<FProperty*>& Properties = Struct->GetOwnProperties();
			while (Index < Properties.Num())
			{
				if (T* Match = dynamic_cast<T*>(Properties[Index]))
				{
					Current = Match;
					return;
				}
				++Index;
			}
			Struct = bIncludeSuper ? Struct->GetSuperStruct() : nullptr;
			Index = 0;
		}
		Current = nullptr;
	}

	const UStruct* Struct;
	bool bIncludeSuper;
	int32 Index = 0;
	T* Current = nullptr;
};

namespace EPropertyChangeType
{
typedef uint32 Type;
inline constexpr Type Unspecified = 1 << 0;
inline constexpr Type ArrayAdd = 1 << 1;
inline constexpr Type ArrayRemove = 1 << 2;
inline constexpr Type ArrayClear = 1 << 3;
inline constexpr Type ValueSet = 1 << 4;
inline constexpr Type Duplicate = 1 << 5;
inline constexpr Type Interactive = 1 << 6;
inline constexpr Type Redirected = 1 << 7;
inline constexpr Type ArrayMove = 1 << 8;
inline constexpr Type ToggleEditable = 1 << 9;
}

// What PostEditChangeProperty is told about an edit.
struct FPropertyChangedEvent
{
	explicit FPropertyChangedEvent(
		FProperty* InProperty, EPropertyChangeType::Type InChangeType = EPropertyChangeType::Unspecified)
		: Property(InProperty)
		, MemberProperty(InProperty)
		, ChangeType(InChangeType)
	{
	}

	FName GetPropertyName() const { return Property ? Property->GetFName() : NAME_None; }
	FName GetMemberPropertyName() const { return MemberProperty ? MemberProperty->GetFName() : NAME_None; }
	void SetActiveMemberProperty(FProperty* InActiveMemberProperty) { MemberProperty = InActiveMemberProperty; }

	FProperty* Property;
	FProperty* MemberProperty;
	EPropertyChangeType::Type ChangeType;
	int32 ObjectIteratorIndex = INDEX_NONE;
};
