#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/TopLevelAssetPath.h"

#include <typeinfo>

class FProperty;

namespace UE::CoreUObject::Private
{
struct FTypeInternals;
}

// A reflected type: carries the metadata of its declaration.
class COREUOBJECT_API UField : public UObject
{
	DECLARE_CLASS(UField, UObject, COREUOBJECT_API)

public:
	UField() = default;

	// The value of a metadata key, or an empty string.
	const FString& GetMetaData(const TCHAR* Key) const;
	bool HasMetaData(const TCHAR* Key) const;
	void SetMetaData(const TCHAR* Key, const TCHAR* Value);

private:
	TMap<FName, FString> MetaData;
};

// A type with reflected properties: a class or a struct.
class COREUOBJECT_API UStruct : public UField
{
	DECLARE_CLASS(UStruct, UField, COREUOBJECT_API)

public:
	UStruct() = default;
	virtual ~UStruct();

	UStruct* GetSuperStruct() const { return SuperStruct; }
	bool IsChildOf(const UStruct* SomeBase) const;
	template <class T>
	bool IsChildOf() const
	{
		return IsChildOf(T::StaticClass());
	}

	// Finds a property of this type or of its super types by name.
	FProperty* FindPropertyByName(FName InName) const;
	// Size and alignment of an instance.
	int32 GetPropertiesSize() const { return PropertiesSize; }
	int32 GetMinAlignment() const { return MinAlignment; }

	// The properties this type declares itself, in declaration order.
	const TArray<FProperty*>& GetOwnProperties() const;
	// The properties of this type and its super types that hold strong object references.
	const TArray<FProperty*>& GetReferenceProperties() const;

	// Adds a property to this type; the type owns it afterwards.
	void AddCppProperty(FProperty* Property);

private:
	friend struct UE::CoreUObject::Private::FTypeInternals;

	void EnsurePropertiesLinked() const;

	UStruct* SuperStruct = nullptr;
	int32 PropertiesSize = 0;
	int32 MinAlignment = 1;
	// Reflected types build their property tables on first use, once every
	// type they refer to is registered.
	void (*ConstructPropertiesFunc)(UStruct*) = nullptr;
	mutable bool bPropertiesLinked = false;
	mutable TArray<FProperty*> Properties;
	mutable TArray<FProperty*> ReferenceProperties;
};

// The class of engine objects: hierarchy, flags, factory and class default object.
class COREUOBJECT_API UClass : public UStruct
{
	DECLARE_CLASS(UClass, UStruct, COREUOBJECT_API)

public:
	typedef void (*ClassConstructorType)(const FObjectInitializer&);
	typedef void (*ClassAddReferencedObjectsType)(UObject*, FReferenceCollector&);

	UClass() = default;

	UClass* GetSuperClass() const { return static_cast<UClass*>(GetSuperStruct()); }
	EClassFlags GetClassFlags() const { return ClassFlags; }
	bool HasAnyClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) != 0; }
	bool HasAllClassFlags(EClassFlags FlagsToCheck) const { return (ClassFlags & FlagsToCheck) == FlagsToCheck; }

	// The class default object ("Default__<Class>"), made on first request.
	UObject* GetDefaultObject(bool bCreateIfNeeded = true) const;
	template <class T>
	T* GetDefaultObject() const
	{
		return static_cast<T*>(GetDefaultObject());
	}

	// "/Script/<Module>.<Class>".
	FTopLevelAssetPath GetClassPathName() const;

	void CallAddReferencedObjects(UObject* This, FReferenceCollector& Collector) const
	{
		ClassAddReferencedObjects(This, Collector);
	}

	EClassFlags ClassFlags = CLASS_None;
	FName ClassConfigName;
	ClassConstructorType ClassConstructor = nullptr;
	ClassAddReferencedObjectsType ClassAddReferencedObjects = nullptr;
	// Counter for the unique names of this class's objects.
	int32 ClassUnique = 0;

private:
	friend struct UE::CoreUObject::Private::FTypeInternals;

	mutable UObject* ClassDefaultObject = nullptr;
};

// A reflected struct: its properties and how to construct, copy and destroy values.
class COREUOBJECT_API UScriptStruct : public UStruct
{
	DECLARE_CLASS(UScriptStruct, UStruct, COREUOBJECT_API)

public:
	struct ICppStructOps
	{
		ICppStructOps(int32 InSize, int32 InAlignment)
			: Size(InSize)
			, Alignment(InAlignment)
		{
		}
		virtual ~ICppStructOps() = default;
		virtual void Construct(void* Dest) = 0;
		virtual void Destruct(void* Dest) = 0;
		// Copies ArrayDim values; false when the type cannot be copied.
		virtual bool Copy(void* Dest, const void* Src, int32 ArrayDim) = 0;
		virtual bool HasCopy() const = 0;
		int32 GetSize() const { return Size; }
		int32 GetAlignment() const { return Alignment; }

	private:
		int32 Size;
		int32 Alignment;
	};

	template <class CPPSTRUCT>
	struct TCppStructOps final : ICppStructOps
	{
		TCppStructOps()
			: ICppStructOps(sizeof(CPPSTRUCT), alignof(CPPSTRUCT))
		{
		}
		void Construct(void* Dest) override { new (Dest) CPPSTRUCT(); }
		void Destruct(void* Dest) override { static_cast<CPPSTRUCT*>(Dest)->~CPPSTRUCT(); }
		bool Copy(void* Dest, const void* Src, int32 ArrayDim) override
		{
			if constexpr (std::is_copy_assignable_v<CPPSTRUCT>)
			{
				for (int32 Index = 0; Index < ArrayDim; ++Index)
				{
					static_cast<CPPSTRUCT*>(Dest)[Index] = static_cast<const CPPSTRUCT*>(Src)[Index];
				}
				return true;
			}
			else
			{
				return false;
			}
		}
		bool HasCopy() const override { return std::is_copy_assignable_v<CPPSTRUCT>; }
	};

	UScriptStruct() = default;

	ICppStructOps* GetCppStructOps() const { return CppStructOps; }
	// A C++ struct without reflected properties (FVector, FTransform, ...): copied by assignment only.
	bool IsOpaque() const { return bOpaque; }
	int32 GetStructureSize() const { return GetPropertiesSize(); }
	void InitializeStruct(void* Dest, int32 ArrayDim = 1) const;
	void DestroyStruct(void* Dest, int32 ArrayDim = 1) const;
	void CopyScriptStruct(void* Dest, const void* Src, int32 ArrayDim = 1) const;

private:
	friend struct UE::CoreUObject::Private::FTypeInternals;

	ICppStructOps* CppStructOps = nullptr;
	bool bOpaque = false;
};

enum class EGetByNameFlags
{
	None = 0,
	ErrorIfNotFound = 0x01,
	CaseSensitive = 0x02,
	CheckAuthoredName = 0x04,
};

// A reflected enum: its enumerators' names, values and metadata.
class COREUOBJECT_API UEnum : public UField
{
	DECLARE_CLASS(UEnum, UField, COREUOBJECT_API)

public:
	enum class ECppForm
	{
		Regular,
		Namespaced,
		EnumClass,
	};

	UEnum() = default;

	ECppForm GetCppForm() const { return CppForm; }
	const FString& GetCppType() const { return CppType; }
	bool HasAnyEnumFlags(EEnumFlags InFlags) const { return (EnumFlags & InFlags) != EEnumFlags::None; }

	int32 NumEnums() const { return Names.Num(); }
	// The full name ("EFoo::Bar" for scoped enums, "Bar" otherwise).
	FName GetNameByIndex(int32 Index) const;
	// The enumerator's own name ("Bar").
	FString GetNameStringByIndex(int32 Index) const;
	int64 GetValueByIndex(int32 Index) const;
	int32 GetIndexByValue(int64 Value) const;
	FName GetNameByValue(int64 Value) const;
	FString GetNameStringByValue(int64 Value) const;
	// Accepts the full or the short name of an enumerator.
	int32 GetIndexByName(FName InName, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int64 GetValueByName(FName InName, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	int32 GetIndexByNameString(const FString& SearchString, EGetByNameFlags Flags = EGetByNameFlags::None) const;
	bool IsValidEnumValue(int64 Value) const { return GetIndexByValue(Value) != INDEX_NONE; }
	bool IsValidEnumName(FName InName) const { return GetIndexByName(InName) != INDEX_NONE; }
	int64 GetMaxEnumValue() const;
	// The DisplayName metadata of the enumerator, else its short name.
	FText GetDisplayNameTextByIndex(int32 Index) const;
	FText GetDisplayNameTextByValue(int64 Value) const;
	// Metadata of the enum (NameIndex INDEX_NONE) or of one enumerator.
	FString GetMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;
	bool HasMetaData(const TCHAR* Key, int32 NameIndex = INDEX_NONE) const;

	template <typename T>
	static FString GetValueAsString(const T EnumeratorValue);
	template <typename T>
	static FText GetDisplayValueAsText(const T EnumeratorValue);

private:
	friend struct UE::CoreUObject::Private::FTypeInternals;

	FString GetEnumeratorMetaKey(int32 NameIndex, const TCHAR* Key) const;

	TArray<TPair<FName, int64>> Names;
	ECppForm CppForm = ECppForm::Regular;
	FString CppType;
	EEnumFlags EnumFlags = EEnumFlags::None;
};

namespace UECodeGen_Private
{
// Identifies a C++ type across the modules of the process.
template <typename T>
const char* TypeKey()
{
	return typeid(T).name();
}

COREUOBJECT_API UEnum* FindEnumForTypeKey(const char* TypeKey);
COREUOBJECT_API UClass* FindClassForTypeKey(const char* TypeKey);
COREUOBJECT_API UScriptStruct* FindStructForTypeKey(const char* TypeKey);
}

// The UEnum of a UENUM type.
template <typename T>
UEnum* StaticEnum()
{
	return UECodeGen_Private::FindEnumForTypeKey(UECodeGen_Private::TypeKey<T>());
}

// The UScriptStruct of a USTRUCT type.
template <typename T>
UScriptStruct* StaticStruct()
{
	return T::StaticStruct();
}

// The struct objects of the core types that are not USTRUCTs themselves
// (FVector, FLinearColor, FTransform, ...).
template <typename T>
struct TBaseStructure
{
	static UScriptStruct* Get() { return UECodeGen_Private::FindStructForTypeKey(UECodeGen_Private::TypeKey<T>()); }
};

template <typename T>
FString UEnum::GetValueAsString(const T EnumeratorValue)
{
	return StaticEnum<T>()->GetNameByValue(static_cast<int64>(EnumeratorValue)).ToString();
}

template <typename T>
FText UEnum::GetDisplayValueAsText(const T EnumeratorValue)
{
	return StaticEnum<T>()->GetDisplayNameTextByValue(static_cast<int64>(EnumeratorValue));
}
