/*
 * Defines the flag sets of the object system (object, internal, class, property, enum, rename and
 * load flags), the empty reflection markers, and the macros every reflected class and generated
 * header build on. The flag enums are plain bit masks that ENUM_CLASS_FLAGS makes combinable, so
 * callers test them with & against masks such as RF_AllFlags, RF_PropagateToSubObjects or
 * CLASS_Inherit. DECLARE_CLASS ties a class to its UClass through GetPrivateStaticClass and gives
 * the object system a construction entry, InternalDefaultConstructor, which picks the
 * FObjectInitializer constructor over the default one at compile time. GENERATED_BODY only
 * resolves once the including header has defined CURRENT_FILE_ID and the matching per-line macro.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/EnumClassFlags.h"

#include <new>
#include <type_traits>

// Forward declarations only, so that Object.h and Class.h can include this header before any of
// these types is defined.
class UObject;
class UClass;
class UScriptStruct;
class UEnum;
class FObjectInitializer;
class FReferenceCollector;

// Object flags, with the engine's values.
enum EObjectFlags : uint32
{
	// Zero, so HasAnyFlags(RF_NoFlags) is always false; outside the editor
	// GARBAGE_COLLECTION_KEEPFLAGS is this value, and no object is kept alive by its flags alone.
	RF_NoFlags = 0x00000000,
	// Default subobjects take this from their outer through RF_PropagateToSubObjects, together
	// with RF_ArchetypeObject, RF_Transactional and RF_Transient.
	RF_Public = 0x00000001,
	// In the editor GARBAGE_COLLECTION_KEEPFLAGS is this flag, so an object carrying it survives a
	// collection with no reference to it.
	RF_Standalone = 0x00000002,
	RF_MarkAsNative = 0x00000004,
	RF_Transactional = 0x00000008,
	RF_ClassDefaultObject = 0x00000010,
	RF_ArchetypeObject = 0x00000020,
	RF_Transient = 0x00000040,
	RF_MarkAsRootSet = 0x00000080,
	RF_TagGarbageTemp = 0x00000100,
	RF_NeedInitialization = 0x00000200,
	RF_NeedLoad = 0x00000400,
	RF_KeepForCooker = 0x00000800,
	RF_NeedPostLoad = 0x00001000,
	RF_NeedPostLoadSubobjects = 0x00002000,
	RF_NewerVersionExists = 0x00004000,
	RF_BeginDestroyed = 0x00008000,
	RF_FinishDestroyed = 0x00010000,
	RF_BeingRegenerated = 0x00020000,
	RF_DefaultSubObject = 0x00040000,
	RF_WasLoaded = 0x00080000,
	RF_TextExportTransient = 0x00100000,
	RF_LoadCompleted = 0x00200000,
	RF_InheritableComponentTemplate = 0x00400000,
	RF_DuplicateTransient = 0x00800000,
	RF_StrongRefOnFrame = 0x01000000,
	RF_NonPIEDuplicateTransient = 0x02000000,
	// The value 0x04000000 has no name here, nor does 0x20000000 further down; RF_AllFlags
	// (0xffffffff) still covers both, so GetMaskedFlags with its default mask returns every bit
	// set in ObjectFlags.
	RF_WillBeLoaded = 0x08000000,
	RF_HasExternalPackage = 0x10000000,
	RF_MirroredGarbage = 0x40000000,
	// The top bit; the uint32 base keeps 0x80000000 a valid enumerator value.
	RF_AllocatedInSharedPage = 0x80000000,
};
// Supplies the bitwise operators, so RF_Public | RF_Transient stays an EObjectFlags and can be
// passed to SetFlags or HasAllFlags without a cast.
ENUM_CLASS_FLAGS(EObjectFlags)

#define RF_AllFlags ((EObjectFlags)0xffffffff)
// Flags a default subobject takes from its outer.
#define RF_PropagateToSubObjects ((EObjectFlags)(RF_Public | RF_ArchetypeObject | RF_Transactional | RF_Transient))

// Object state the object system keeps beside the object rather than in it.
enum class EInternalObjectFlags : int32
{
	None = 0,
	// Each enumerator is a single bit (1 << 22 is 0x00400000, 1 << 21 is 0x00200000), listed out
	// of bit order; none overlap, so any combination can be taken apart again.
	PendingConstruction = 1 << 22,
	Garbage = 1 << 21,
	Unreachable = 1 << 28,
	Native = 1 << 25,
	RootSet = 1 << 30,
	// The union of the five bits: 0x00400000 | 0x00200000 | 0x10000000 | 0x02000000 | 0x40000000 =
	// 0x52600000. Inside the enum body the enumerators still have the int32 base type, so | works
	// here before ENUM_CLASS_FLAGS exists; 1 << 30 is the highest bit that stays positive in that
	// base.
	AllFlags = PendingConstruction | Garbage | Unreachable | Native | RootSet,
};
// An enum class has no | or & of its own; this macro adds them so internal flags can be combined
// and masked outside the enum.
ENUM_CLASS_FLAGS(EInternalObjectFlags)

// Class flags, with the engine's values.
enum EClassFlags : uint32
{
	// With a zero mask, HasAnyClassFlags(CLASS_None) is always false and
	// HasAllClassFlags(CLASS_None) always true.
	CLASS_None = 0x00000000u,
	CLASS_Abstract = 0x00000001u,
	CLASS_DefaultConfig = 0x00000002u,
	CLASS_Config = 0x00000004u,
	CLASS_Transient = 0x00000008u,
	CLASS_Optional = 0x00000010u,
	CLASS_MatchedSerializers = 0x00000020u,
	CLASS_ProjectUserConfig = 0x00000040u,
	CLASS_Native = 0x00000080u,
	// The value 0x00000100u has no name here, nor does 0x00008000u between CLASS_Interface and
	// CLASS_Const.
	CLASS_NotPlaceable = 0x00000200u,
	CLASS_PerObjectConfig = 0x00000400u,
	CLASS_ReplicationDataIsSetUp = 0x00000800u,
	CLASS_EditInlineNew = 0x00001000u,
	CLASS_CollapseCategories = 0x00002000u,
	CLASS_Interface = 0x00004000u,
	CLASS_Const = 0x00010000u,
	CLASS_NeedsDeferredDependencyLoading = 0x00020000u,
	CLASS_CompiledFromBlueprint = 0x00040000u,
	CLASS_MinimalAPI = 0x00080000u,
	CLASS_RequiredAPI = 0x00100000u,
	CLASS_DefaultToInstanced = 0x00200000u,
	CLASS_TokenStreamAssembled = 0x00400000u,
	CLASS_HasInstancedReference = 0x00800000u,
	CLASS_Hidden = 0x01000000u,
	CLASS_Deprecated = 0x02000000u,
	CLASS_HideDropDown = 0x04000000u,
	CLASS_GlobalUserConfig = 0x08000000u,
	CLASS_Intrinsic = 0x10000000u,
	CLASS_Constructed = 0x20000000u,
	CLASS_ConfigDoNotCheckDefaults = 0x40000000u,
	// The u suffixes keep every value unsigned, so 0x80000000u fits the uint32 base.
	CLASS_NewerVersionExists = 0x80000000u,
};
// Lets CLASS_Inherit and callers combine class flags. HasAllClassFlags needs every bit: for a
// class with flags 0x00000080, the mask CLASS_Abstract | CLASS_Native (0x00000081) gives 0x80,
// which is not 0x81, so the answer is false, while HasAnyClassFlags answers true.
ENUM_CLASS_FLAGS(EClassFlags)

// The flags a class passes on to its subclasses.
#define CLASS_Inherit                                                                                                  \
	((EClassFlags)(CLASS_Transient | CLASS_Optional | CLASS_DefaultConfig | CLASS_Config | CLASS_PerObjectConfig |     \
		CLASS_ConfigDoNotCheckDefaults | CLASS_NotPlaceable | CLASS_Const | CLASS_HasInstancedReference |              \
		CLASS_Deprecated | CLASS_DefaultToInstanced | CLASS_GlobalUserConfig | CLASS_ProjectUserConfig |               \
		CLASS_NeedsDeferredDependencyLoading))

// Property flags, with the engine's values.
enum EPropertyFlags : uint64
{
	// Values reach 0x0080000000000000, past 32 bits, so the base is uint64 and every value carries
	// ull.
	CPF_None = 0,
	CPF_Edit = 0x0000000000000001ull,
	CPF_ConstParm = 0x0000000000000002ull,
	CPF_BlueprintVisible = 0x0000000000000004ull,
	CPF_ExportObject = 0x0000000000000008ull,
	CPF_BlueprintReadOnly = 0x0000000000000010ull,
	CPF_Net = 0x0000000000000020ull,
	CPF_EditFixedSize = 0x0000000000000040ull,
	CPF_Parm = 0x0000000000000080ull,
	CPF_OutParm = 0x0000000000000100ull,
	CPF_ZeroConstructor = 0x0000000000000200ull,
	CPF_ReturnParm = 0x0000000000000400ull,
	CPF_DisableEditOnTemplate = 0x0000000000000800ull,
	CPF_NonNullable = 0x0000000000001000ull,
	CPF_Transient = 0x0000000000002000ull,
	CPF_Config = 0x0000000000004000ull,
	CPF_RequiredParm = 0x0000000000008000ull,
	CPF_DisableEditOnInstance = 0x0000000000010000ull,
	// UObject::CanEditChange answers false for a property that has this flag.
	CPF_EditConst = 0x0000000000020000ull,
	CPF_GlobalConfig = 0x0000000000040000ull,
	CPF_InstancedReference = 0x0000000000080000ull,
	// The values 0x0000000000100000ull, 0x0000000000400000ull and 0x0000000000800000ull have no
	// name here.
	CPF_DuplicateTransient = 0x0000000000200000ull,
	CPF_SaveGame = 0x0000000001000000ull,
	CPF_NoClear = 0x0000000002000000ull,
	CPF_ReferenceParm = 0x0000000008000000ull,
	CPF_BlueprintAssignable = 0x0000000010000000ull,
	CPF_Deprecated = 0x0000000020000000ull,
	CPF_IsPlainOldData = 0x0000000040000000ull,
	CPF_RepSkip = 0x0000000080000000ull,
	CPF_RepNotify = 0x0000000100000000ull,
	CPF_Interp = 0x0000000200000000ull,
	CPF_NonTransactional = 0x0000000400000000ull,
	CPF_EditorOnly = 0x0000000800000000ull,
	CPF_NoDestructor = 0x0000001000000000ull,
	CPF_AutoWeak = 0x0000004000000000ull,
	CPF_ContainsInstancedReference = 0x0000008000000000ull,
	CPF_AssetRegistrySearchable = 0x0000010000000000ull,
	CPF_SimpleDisplay = 0x0000020000000000ull,
	CPF_AdvancedDisplay = 0x0000040000000000ull,
	CPF_Protected = 0x0000080000000000ull,
	CPF_BlueprintCallable = 0x0000100000000000ull,
	CPF_BlueprintAuthorityOnly = 0x0000200000000000ull,
	CPF_TextExportTransient = 0x0000400000000000ull,
	CPF_NonPIEDuplicateTransient = 0x0000800000000000ull,
	CPF_ExposeOnSpawn = 0x0001000000000000ull,
	CPF_PersistentInstance = 0x0002000000000000ull,
	CPF_UObjectWrapper = 0x0004000000000000ull,
	CPF_HasGetValueTypeHash = 0x0008000000000000ull,
	CPF_NativeAccessSpecifierPublic = 0x0010000000000000ull,
	CPF_NativeAccessSpecifierProtected = 0x0020000000000000ull,
	CPF_NativeAccessSpecifierPrivate = 0x0040000000000000ull,
	CPF_SkipSerialization = 0x0080000000000000ull,
};
// Makes CPF_Edit | CPF_Transient an EPropertyFlags rather than a plain integer.
ENUM_CLASS_FLAGS(EPropertyFlags)

enum class EEnumFlags : uint8
{
	// UEnum::HasAnyEnumFlags masks with & and compares against None, which relies on the operators
	// ENUM_CLASS_FLAGS adds below.
	None = 0,
	Flags = 0x01,
	NewerVersionExists = 0x02,
};
ENUM_CLASS_FLAGS(EEnumFlags)

// Options of UObject::Rename.
typedef uint32 ERenameFlags;
// Plain defines on a uint32, so they combine without operator overloads: REN_Test | REN_DoNotDirty
// is 0x0006. The value 0x0008 has no name.
#define REN_None (0x0000)
#define REN_ForceNoResetLoaders (0x0001)
#define REN_Test (0x0002)
#define REN_DoNotDirty (0x0004)
#define REN_DontCreateRedirectors (0x0010)
#define REN_NonTransactional (0x0020)
#define REN_ForceGlobalUnique (0x0040)
#define REN_SkipGeneratedClasses (0x0080)

// Options of LoadObject and LoadPackage.
enum ELoadFlags
{
	// An unscoped enum, so flags combine with | into an int.
	LOAD_None = 0x00000000,
	LOAD_Async = 0x00000001,
	LOAD_NoWarn = 0x00000002,
	LOAD_EditorOnly = 0x00000004,
	LOAD_ResolvingDeferredExports = 0x00000008,
	LOAD_Verify = 0x00000010,
	LOAD_NoVerify = 0x00000080,
	LOAD_IsVerifying = 0x00000100,
	LOAD_SkipLoadImportedPackages = 0x00000200,
	LOAD_DisableDependencyPreloading = 0x00001000,
	LOAD_Quiet = 0x00002000,
	LOAD_FindIfFail = 0x00004000,
	LOAD_MemoryReader = 0x00008000,
	LOAD_NoRedirects = 0x00010000,
	LOAD_ForDiff = 0x00020000,
	LOAD_PackageForPIE = 0x00080000,
	LOAD_DeferDependencyLoads = 0x00100000,
	LOAD_ForFileDiff = 0x00200000,
	LOAD_DisableCompileOnLoad = 0x00400000,
	LOAD_DisableEngineVersionChecks = 0x00800000,
};

// The reflection markers. The build's reflection generator reads them; for the
// compiler they are empty.
#define UCLASS(...)
// Like UCLASS, each marker takes any arguments and expands to nothing, so the compiler never
// checks the specifiers written inside them.
#define USTRUCT(...)
#define UENUM(...)
#define UINTERFACE(...)
#define UPROPERTY(...)
#define UFUNCTION(...)
#define UDELEGATE(...)
#define UPARAM(...)
#define UMETA(...)

// GENERATED_BODY() pastes the header's file id and the line number into the
// name of a macro that the header's .generated.h defines for that line.
#define BODY_MACRO_COMBINE_INNER(A, B, C, D) A##B##C##D
// The extra level makes CURRENT_FILE_ID and __LINE__ expand before ## pastes them; pasting them
// directly would glue the literal tokens CURRENT_FILE_ID and __LINE__ into the name.
#define BODY_MACRO_COMBINE(A, B, C, D) BODY_MACRO_COMBINE_INNER(A, B, C, D)
#define GENERATED_BODY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY)
#define GENERATED_BODY_LEGACY(...) BODY_MACRO_COMBINE(CURRENT_FILE_ID, _, __LINE__, _GENERATED_BODY_LEGACY)
// Expands to GENERATED_BODY_LEGACY() at the same invocation, so __LINE__ is still the line of
// GENERATED_UCLASS_BODY.
#define GENERATED_UCLASS_BODY(...) GENERATED_BODY_LEGACY()
// Struct bodies use the same per-line macro as GENERATED_BODY.
#define GENERATED_USTRUCT_BODY(...) GENERATED_BODY()

// What every reflected class declares: its class object, Super and ThisClass,
// and the factory the object system constructs it with (the class's
// FObjectInitializer constructor when it has one, else its default one).
#define DECLARE_CLASS(TClass, TSuperClass, TRequiredAPI)                                                               \
private:                                                                                                               \
	TClass& operator=(TClass&&) = delete;                                                                              \
	TClass& operator=(const TClass&) = delete;                                                                         \
	TRequiredAPI static UClass* GetPrivateStaticClass();                                                               \
                                                                                                                       \
public:                                                                                                                \
	typedef TSuperClass Super;                                                                                         \
	typedef TClass ThisClass;                                                                                          \
	inline static UClass* StaticClass()                                                                                \
	{                                                                                                                  \
		return GetPrivateStaticClass();                                                                                \
	}                                                                                                                  \
	static void InternalDefaultConstructor(const FObjectInitializer& X)                                                \
	{                                                                                                                  \
		InternalConstructInPlace<TClass>(X);                                                                           \
	}                                                                                                                  \
	template <typename TObject>                                                                                        \
	static void InternalConstructInPlace(const FObjectInitializer& X)                                                  \
	{                                                                                                                  \
		if constexpr (requires(void* Memory, const FObjectInitializer& I) { new (Memory) TObject(I); })                \
		{                                                                                                              \
			new (UE::CoreUObject::Private::GetObjectMemory(X)) TObject(X);                                             \
		}                                                                                                              \
		else if constexpr (requires(void* Memory) { new (Memory) TObject(); })                                         \
		{                                                                                                              \
			new (UE::CoreUObject::Private::GetObjectMemory(X)) TObject();                                              \
		}                                                                                                              \
		else                                                                                                           \
		{                                                                                                              \
			UE::CoreUObject::Private::ReportNotConstructible(X);                                                       \
		}                                                                                                              \
	}

namespace UE::CoreUObject::Private
{
// The memory the object system allocated for the object being constructed.
COREUOBJECT_API void* GetObjectMemory(const FObjectInitializer& Initializer);
// Fails loudly: the class can be neither default- nor initializer-constructed (abstract or no constructor).
[[noreturn]] COREUOBJECT_API void ReportNotConstructible(const FObjectInitializer& Initializer);
}

// The name of a member as an FName, checked at compile time to name a member of the class.
#define GET_MEMBER_NAME_CHECKED(ClassName, MemberName) ((void)sizeof(&ClassName::MemberName), FName(TEXT(#MemberName)))
