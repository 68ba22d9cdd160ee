/*
 * Registers the object system's own classes and the core math structs with reflection during
 * static initialization. Each class gets a parameter table and a lazily built class object. The
 * first StaticClass call builds it through ConstructNativeClass, and a static registration object
 * hands StaticClass to the compiled-in registration. The math types are registered as opaque
 * structs, whose C++ operations supply size, alignment, construction and copying.
 */
#include "Math/UnrealMath.h"
#include "UObject/GCObject.h"
#include "UObject/MetaData.h"
#include "UObject/ObjectInternals.h"
#include "UObject/Package.h"
#include "UObject/PropertyFactory.h"

// The classes of the object system itself, written by hand: the reflection
// generator does not run over the headers that define the macros it relies on.
#define IMPLEMENT_CORE_INTRINSIC_CLASS(TClass, TSuperClass, TName, TFlags)                                             \
	static const UECodeGen_Private::FClassParams Z_##TClass##_Params = {                                               \
		TEXT(TName),                                                                                                   \
		TEXT("/Script/CoreUObject"),                                                                                   \
		&TSuperClass::StaticClass,                                                                                     \
		(TFlags) | CLASS_Intrinsic,                                                                                    \
		CLASS_None,                                                                                                    \
		nullptr,                                                                                                       \
		sizeof(TClass),                                                                                                \
		alignof(TClass),                                                                                               \
		&TClass::InternalDefaultConstructor,                                                                           \
		&TClass::AddReferencedObjects,                                                                                 \
		nullptr,                                                                                                       \
		&UECodeGen_Private::TypeKey<TClass*>,                                                                          \
		nullptr,                                                                                                       \
		0,                                                                                                             \
	};                                                                                                                 \
	UClass* TClass::GetPrivateStaticClass()                                                                            \
	{                                                                                                                  \
		static UClass* Class = nullptr;                                                                                \
		if (!Class)                                                                                                    \
		{                                                                                                              \
			UECodeGen_Private::ConstructNativeClass(Class, Z_##TClass##_Params);                                       \
		}                                                                                                              \
		return Class;                                                                                                  \
	}                                                                                                                  \
	static const UECodeGen_Private::FRegisterCompiledInClass Z_CompiledIn_##TClass(&TClass::StaticClass);

// UObject names itself as its super, which InitClass turns into no super. The macro adds
// CLASS_Intrinsic to every class here and gives each the path /Script/CoreUObject.
IMPLEMENT_CORE_INTRINSIC_CLASS(UObject, UObject, "Object", CLASS_None)
IMPLEMENT_CORE_INTRINSIC_CLASS(UField, UObject, "Field", CLASS_Abstract)
IMPLEMENT_CORE_INTRINSIC_CLASS(UStruct, UField, "Struct", CLASS_None)
IMPLEMENT_CORE_INTRINSIC_CLASS(UClass, UStruct, "Class", CLASS_None)
IMPLEMENT_CORE_INTRINSIC_CLASS(UScriptStruct, UStruct, "ScriptStruct", CLASS_None)
IMPLEMENT_CORE_INTRINSIC_CLASS(UEnum, UField, "Enum", CLASS_None)
IMPLEMENT_CORE_INTRINSIC_CLASS(UPackage, UObject, "Package", CLASS_Transient)
IMPLEMENT_CORE_INTRINSIC_CLASS(UGCObjectReferencer, UObject, "GCObjectReferencer", CLASS_Transient)
IMPLEMENT_CORE_INTRINSIC_CLASS(UMetaData, UObject, "MetaData", CLASS_None)

namespace
{
// Registers T under the same type key generated code uses for T, so properties of type T resolve
// to this struct object; Name is the engine-facing struct name.
template <typename T>
void RegisterCoreStruct(const TCHAR* Name)
{
	UECodeGen_Private::RegisterOpaqueStruct(
		UECodeGen_Private::TypeKey<T>(), Name, UECodeGen_Private::GetCppStructOps<T>());
}

// The core math types are copied by assignment; their struct objects carry
// the engine's names so that properties of these types read as in the engine.
struct FRegisterCoreStructs
{
	FRegisterCoreStructs()
	{
		// Each type is registered once, when this file's statics are initialized.
		RegisterCoreStruct<FVector>(TEXT("Vector"));
		RegisterCoreStruct<FVector3f>(TEXT("Vector3f"));
		RegisterCoreStruct<FVector2D>(TEXT("Vector2D"));
		RegisterCoreStruct<FVector2f>(TEXT("Vector2f"));
		RegisterCoreStruct<FVector4>(TEXT("Vector4"));
		RegisterCoreStruct<FVector4f>(TEXT("Vector4f"));
		RegisterCoreStruct<FRotator>(TEXT("Rotator"));
		RegisterCoreStruct<FQuat>(TEXT("Quat"));
		RegisterCoreStruct<FTransform>(TEXT("Transform"));
		RegisterCoreStruct<FMatrix>(TEXT("Matrix"));
		RegisterCoreStruct<FBox>(TEXT("Box"));
		RegisterCoreStruct<FLinearColor>(TEXT("LinearColor"));
		RegisterCoreStruct<FColor>(TEXT("Color"));
		RegisterCoreStruct<FIntPoint>(TEXT("IntPoint"));
	}
};
// This namespace-scope instance exists only so that its constructor runs the registrations during
// static initialization.
const FRegisterCoreStructs RegisterCoreStructs;
}
