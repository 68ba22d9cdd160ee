/*
 * Exercises the reflection data generated for the types in TestObjects.h: class names, paths,
 * hierarchy and flags, the property table of UTestObject, reading and writing members through
 * FProperty, field iteration order, script structs and enums. Most tests only compare reflection
 * answers with the declarations. A change to a UPROPERTY, UCLASS or UENUM specifier in
 * TestObjects.h therefore usually has to be matched here. PropertiesReadAndWriteTheMembers is the
 * test that creates an object in the fixture's Package and changes it through its properties.
 */
#include "ObjectTestFixture.h"
#include "TestObjects.h"

#include "UObject/Class.h"
#include "UObject/UnrealType.h"

using FReflectionTest = FObjectTest;

// Class path names take the form /Script/<module>.<name without the U prefix>, so UTestDerived in
// the CoreUObjectTests module becomes /Script/CoreUObjectTests.TestDerived.
TEST_F(FReflectionTest, ClassesKnowTheirNamesHierarchyAndPackage)
{
	UClass* Class = UTestDerived::StaticClass();
	EXPECT_EQ(Class->GetName(), TEXT("TestDerived"));
	EXPECT_EQ(Class->GetSuperClass(), UTestObject::StaticClass());
	EXPECT_EQ(UTestObject::StaticClass()->GetSuperClass(), UObject::StaticClass());
	EXPECT_EQ(UObject::StaticClass()->GetSuperClass(), nullptr);
	EXPECT_EQ(Class->GetClass(), UClass::StaticClass());
	EXPECT_EQ(Class->GetPathName(), TEXT("/Script/CoreUObjectTests.TestDerived"));
	EXPECT_EQ(Class->GetClassPathName().ToString(), TEXT("/Script/CoreUObjectTests.TestDerived"));
	EXPECT_EQ(UObject::StaticClass()->GetPathName(), TEXT("/Script/CoreUObject.Object"));
	EXPECT_TRUE(Class->IsChildOf(UObject::StaticClass()));
	EXPECT_TRUE(Class->IsChildOf<UTestObject>());
	EXPECT_FALSE(UTestObject::StaticClass()->IsChildOf<UTestDerived>());
	EXPECT_TRUE(Class->IsRooted());
	// Super and ThisClass are typedefs added by GENERATED_BODY; the extra parentheses keep the
	// comma inside is_same_v from splitting the macro argument.
	EXPECT_TRUE((std::is_same_v<UTestDerived::Super, UTestObject>));
	EXPECT_TRUE((std::is_same_v<UTestDerived::ThisClass, UTestDerived>));
}

// The expected flags follow the specifiers in TestObjects.h. Config and its name pass on to
// subclasses. Transient passes on until NonTransient clears it. MinimalAPI does not pass on at
// all.
TEST_F(FReflectionTest, ClassFlagsAndTheirInheritance)
{
	EXPECT_TRUE(UTestAbstract::StaticClass()->HasAnyClassFlags(CLASS_Abstract));
	EXPECT_FALSE(UTestObject::StaticClass()->HasAnyClassFlags(CLASS_Abstract | CLASS_Transient));
	EXPECT_TRUE(UTestObject::StaticClass()->HasAllClassFlags(CLASS_Native | CLASS_Config));
	EXPECT_EQ(UTestObject::StaticClass()->ClassConfigName, FName(TEXT("Editor")));
	EXPECT_TRUE(UTestDerived::StaticClass()->HasAllClassFlags(CLASS_Transient | CLASS_MinimalAPI | CLASS_Config));
	EXPECT_EQ(UTestDerived::StaticClass()->ClassConfigName, FName(TEXT("Editor"))) << "the config name is inherited";
	EXPECT_FALSE(UTestDerivedAgain::StaticClass()->HasAnyClassFlags(CLASS_Transient))
		<< "NonTransient turns off the inherited flag";
	EXPECT_FALSE(UTestDerivedAgain::StaticClass()->HasAnyClassFlags(CLASS_MinimalAPI)) << "MinimalAPI is not inherited";
}

TEST_F(FReflectionTest, PropertyTable)
{
	// One row per reflected member of UTestObject: the member name, a check on the concrete
	// FProperty subclass and its inner types, and the string GetCPPType is expected to return.
	struct FCase
	{
		const TCHAR* Name;
		// The captureless lambdas in the table convert to this plain function pointer.
		bool (*IsExpectedKind)(const FProperty*);
		const TCHAR* CppType;
	};
	const FCase Cases[] =
		{
			{TEXT("Number"),
				[](const FProperty* P) {
		return P->IsA<FIntProperty>();
			 },
				TEXT("int32")},
			{TEXT("Text"),
				[](const FProperty* P) {
		return P->IsA<FStrProperty>();
			 },
				TEXT("FString")},
				{TEXT("Label"),
					[](const FProperty* P) {
		return P->IsA<FNameProperty>();
				 },
					TEXT("FName")},
		{TEXT("Scale"),
			[](const FProperty* P) {
		return P->IsA<FDoubleProperty>();
		 },
			TEXT("double")},
		{TEXT("bFlag"),
			[](const FProperty* P) {
		// A plain bool member and a one-bit bitfield both become FBoolProperty; IsNativeBool tells
		// them apart, true for bFlag and false for bBit.
		return CastField<FBoolProperty>(P) && CastField<FBoolProperty>(P)->IsNativeBool();
		 },
			TEXT("bool")},
		{TEXT("bBit"),
			[](const FProperty* P) {
		return CastField<FBoolProperty>(P) && !CastField<FBoolProperty>(P)->IsNativeBool();
		 },
			TEXT("bool")},
		{TEXT("Ref"),
			[](const FProperty* P) {
		return CastField<FObjectProperty>(P) && CastField<FObjectProperty>(P)->PropertyClass == UObject::StaticClass();
		 },
			TEXT("TObjectPtr<UObject>")},
		{TEXT("RawRef"),
			[](const FProperty* P) {
		// RawRef has the same property kind as Ref, so only the GetCPPType string distinguishes
		// the raw pointer from the TObjectPtr.
		return P->IsA<FObjectProperty>();
		 },
			TEXT("UObject*")},
		{TEXT("RefArray"),
			[](const FProperty* P) {
		return CastField<FArrayProperty>(P) && CastField<FArrayProperty>(P)->Inner->IsA<FObjectProperty>();
		 },
			TEXT("TArray<TObjectPtr<UObject>>")},
		{TEXT("RefMap"),
			[](const FProperty* P) {
		const FMapProperty* Map = CastField<FMapProperty>(P);
		return Map && Map->KeyProp->IsA<FNameProperty>() && Map->ValueProp->IsA<FObjectProperty>();
		 },
			TEXT("TMap<FName, TObjectPtr<UObject>>")},
		{TEXT("RefSet"),
			[](const FProperty* P) {
		return CastField<FSetProperty>(P) && CastField<FSetProperty>(P)->ElementProp->IsA<FObjectProperty>();
		 },
			TEXT("TSet<TObjectPtr<UObject>>")},
		{TEXT("Struct"),
			[](const FProperty* P) {
		return CastField<FStructProperty>(P) && CastField<FStructProperty>(P)->Struct == FTestRefs::StaticStruct();
		 },
			TEXT("FTestRefs")},
		{TEXT("StructArray"),
			[](const FProperty* P) {
		return CastField<FArrayProperty>(P) && CastField<FArrayProperty>(P)->Inner->IsA<FStructProperty>();
		 },
			TEXT("TArray<FTestRefs>")},
		{TEXT("Weak"),
			[](const FProperty* P) {
		return P->IsA<FWeakObjectProperty>();
		 },
			TEXT("TWeakObjectPtr<UObject>")},
		{TEXT("Soft"),
			[](const FProperty* P) {
		return P->IsA<FSoftObjectProperty>();
		 },
			TEXT("TSoftObjectPtr<UObject>")},
		{TEXT("ClassRef"),
			[](const FProperty* P) {
		const FClassProperty* Class = CastField<FClassProperty>(P);
		// For TSubclassOf, PropertyClass is UClass, the type the pointer holds, while MetaClass is
		// the base class the stored class must derive from.
		return Class && Class->MetaClass == UObject::StaticClass() && Class->PropertyClass == UClass::StaticClass();
		 },
			TEXT("TSubclassOf<UObject>")},
		{TEXT("Legacy"),
			[](const FProperty* P) {
		// A TEnumAsByte member is an FByteProperty that carries the enum. An enum class member
		// such as Mode is instead an FEnumProperty wrapping a byte underlying property, because
		// ETestMode is uint8.
		return CastField<FByteProperty>(P) && CastField<FByteProperty>(P)->Enum == StaticEnum<ETestLegacy::Type>();
		 },
			TEXT("TEnumAsByte<ETestLegacy::Type>")},
		{TEXT("Mode"),
			[](const FProperty* P) {
		const FEnumProperty* Enum = CastField<FEnumProperty>(P);
		return Enum && Enum->GetEnum() == StaticEnum<ETestMode>() &&
			Enum->GetUnderlyingProperty()->IsA<FByteProperty>();
		 },
			TEXT("ETestMode")},
		{TEXT("Location"),
			[](const FProperty* P) {
		// The struct behind FVector is named Vector, without the F prefix, which the Structs test
		// also expects from TBaseStructure.
		return CastField<FStructProperty>(P) && CastField<FStructProperty>(P)->Struct->GetName() == TEXT("Vector");
		 },
			TEXT("FVector")},
		};
	for (const FCase& Case : Cases)
	{
		const FProperty* Property = UTestObject::StaticClass()->FindPropertyByName(FName(Case.Name));
		// ASSERT_NE ends the test at the first missing property, so the checks that follow never
		// dereference null; the name is streamed so the failing row can be identified.
		ASSERT_NE(Property, nullptr) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_TRUE(Case.IsExpectedKind(Property)) << TCHAR_TO_UTF8(Case.Name);
		EXPECT_EQ(Property->GetCPPType(), Case.CppType) << TCHAR_TO_UTF8(Case.Name);
		// Each listed property is declared directly on UTestObject, so its owner is UTestObject
		// rather than a superclass.
		EXPECT_EQ(Property->GetOwnerClass(), UTestObject::StaticClass());
	}
	// NativeRef has no UPROPERTY, so the class has no property for it; the collector learns of it
	// only through UTestObject::AddReferencedObjects.
	EXPECT_EQ(UTestObject::StaticClass()->FindPropertyByName(FName(TEXT("NativeRef"))), nullptr)
		<< "plain members are not reflected";
}

TEST_F(FReflectionTest, PropertyFlagsAndMetadata)
{
	const FProperty* Number = UTestObject::StaticClass()->FindPropertyByName(FName(TEXT("Number")));
	// Number is EditAnywhere in a public section, which gives CPF_Edit and the public access flag;
	// Category and ClampMin come from its specifiers, and no ToolTip is stored.
	EXPECT_TRUE(Number->HasAllPropertyFlags(CPF_Edit | CPF_NativeAccessSpecifierPublic));
	EXPECT_EQ(Number->GetMetaData(TEXT("Category")), TEXT("Test"));
	EXPECT_EQ(Number->GetMetaData(TEXT("ClampMin")), TEXT("0"));
	EXPECT_FALSE(Number->HasMetaData(TEXT("ToolTip")));
	const FProperty* TransientRef = UTestObject::StaticClass()->FindPropertyByName(FName(TEXT("TransientRef")));
	EXPECT_TRUE(TransientRef->HasAnyPropertyFlags(CPF_Transient));
	EXPECT_FALSE(Number->HasAnyPropertyFlags(CPF_Transient));
}

TEST_F(FReflectionTest, PropertiesReadAndWriteTheMembers)
{
	UTestObject* Object = NewObject<UTestObject>(Package);
	Object->Number = 17;
	// bBit is set to 1 so that the reflected read below has a set bit to find.
	Object->bBit = 1;
	UClass* Class = UTestObject::StaticClass();

	const FIntProperty* Number = CastField<FIntProperty>(Class->FindPropertyByName(FName(TEXT("Number"))));
	EXPECT_EQ(Number->GetPropertyValue_InContainer(Object), 17);
	// The _InContainer calls take the object's address and add the property's offset, so they
	// reach the same member that Object->Number names.
	Number->SetPropertyValue_InContainer(Object, 23);
	EXPECT_EQ(Object->Number, 23);

	const FBoolProperty* Bit = CastField<FBoolProperty>(Class->FindPropertyByName(FName(TEXT("bBit"))));
	EXPECT_TRUE(Bit->GetPropertyValue_InContainer(Object));
	Bit->SetPropertyValue_InContainer(Object, false);
	EXPECT_EQ(Object->bBit, 0);
	// A bitfield has no addressable value, so asking for its value pointer is expected to abort
	// with a message containing "is a bitfield"; the getter and setter above are how to reach it.
	EXPECT_DEATH(Bit->ContainerPtrToValuePtr<void>(Object), "is a bitfield");

	const FObjectPropertyBase* Ref = CastField<FObjectPropertyBase>(Class->FindPropertyByName(FName(TEXT("Ref"))));
	// The object-property setter takes a UObject*, so the same call serves both TObjectPtr and raw
	// pointer members.
	Ref->SetObjectPropertyValue_InContainer(Object, Package);
	EXPECT_EQ(Object->Ref, Package);

	const FStrProperty* Text = CastField<FStrProperty>(Class->FindPropertyByName(FName(TEXT("Text"))));
	*Text->ContainerPtrToValuePtr<FString>(Object) = TEXT("Written");
	EXPECT_EQ(Object->Text, TEXT("Written"));

	const FArrayProperty* RefArray = CastField<FArrayProperty>(Class->FindPropertyByName(FName(TEXT("RefArray"))));
	// FScriptArrayHelper edits the real TArray using the inner property's size, so Num on the
	// member changes along with it.
	FScriptArrayHelper Helper(RefArray, RefArray->ContainerPtrToValuePtr<void>(Object));
	// AddValues(2) appends two default entries, so Num becomes 2.
	Helper.AddValues(2);
	EXPECT_EQ(Object->RefArray.Num(), 2);
	// GetRawPtr(1) is the address of element 1, and the inner object property writes Object there.
	CastField<FObjectPropertyBase>(RefArray->Inner)->SetObjectPropertyValue(Helper.GetRawPtr(1), Object);
	EXPECT_EQ(Object->RefArray[1], Object);
	// Removing index 0 shifts element 1 down, which leaves the single entry {Object}.
	Helper.RemoveValues(0);
	EXPECT_EQ(Object->RefArray, TArray<TObjectPtr<UObject>>({Object}));
}

TEST_F(FReflectionTest, FieldIteratorWalksOwnPropertiesThenSuperclasses)
{
	TArray<FString> Names;
	// Without flags the iterator visits the class's own properties first and then each
	// superclass's, so UTestDerived's Extra comes before UTestObject's Number.
	for (TFieldIterator<FProperty> It(UTestDerived::StaticClass()); It; ++It)
	{
		Names.Add(It->GetName());
	}
	ASSERT_GT(Names.Num(), 2);
	EXPECT_EQ(Names[0], TEXT("Extra"));
	EXPECT_EQ(Names[1], TEXT("Number"));

	int32 OwnOnly = 0;
	for (TFieldIterator<FProperty> It(UTestDerived::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		++OwnOnly;
	}
	// ExcludeSuper limits the walk to UTestDerived's own declarations, which is only Extra.
	EXPECT_EQ(OwnOnly, 1);

	int32 ObjectProperties = 0;
	// The type argument filters by property class. Only top-level members count, so object
	// pointers inside containers or structs are not included in the four.
	for (TFieldIterator<FObjectProperty> It(UTestObject::StaticClass()); It; ++It)
	{
		++ObjectProperties;
	}
	EXPECT_EQ(ObjectProperties, 4) << "Ref, RawRef, ClassRef and TransientRef";
}

TEST_F(FReflectionTest, Structs)
{
	UScriptStruct* Struct = FTestDerivedRefs::StaticStruct();
	EXPECT_EQ(Struct->GetName(), TEXT("TestDerivedRefs"));
	EXPECT_EQ(Struct->GetSuperStruct(), FTestRefs::StaticStruct());
	EXPECT_EQ(StaticStruct<FTestRefs>(), FTestRefs::StaticStruct());
	// The reflected size must equal sizeof, which includes the members inherited from FTestRefs.
	EXPECT_EQ(Struct->GetStructureSize(), static_cast<int32>(sizeof(FTestDerivedRefs)));
	EXPECT_NE(Struct->FindPropertyByName(FName(TEXT("Number"))), nullptr) << "inherited from FTestRefs";
	EXPECT_EQ(TBaseStructure<FVector>::Get()->GetName(), TEXT("Vector"));

	FTestDerivedRefs Source;
	Source.Label = TEXT("Copied");
	Source.Number = 3;
	FTestDerivedRefs Dest;
	// CopyScriptStruct copies through reflection, so both the derived Label and the inherited
	// Number reach Dest.
	Struct->CopyScriptStruct(&Dest, &Source);
	EXPECT_EQ(Dest.Label, TEXT("Copied"));
	EXPECT_EQ(Dest.Number, 3);
}

TEST_F(FReflectionTest, Enums)
{
	UEnum* Mode = StaticEnum<ETestMode>();
	EXPECT_EQ(Mode->GetName(), TEXT("ETestMode"));
	EXPECT_EQ(Mode->GetCppForm(), UEnum::ECppForm::EnumClass);
	// The count is expected to equal the three declared entries, and GetMaxEnumValue below is
	// expected to be the largest assigned value, 7.
	EXPECT_EQ(Mode->NumEnums(), 3);
	EXPECT_EQ(Mode->GetNameByIndex(1), FName(TEXT("ETestMode::Second")));
	EXPECT_EQ(Mode->GetNameStringByIndex(1), TEXT("Second"));
	// Indexes count declarations, while values are the assigned numbers. Index 2 is Seventh with
	// value 7. No entry has value 3, so its index is INDEX_NONE.
	EXPECT_EQ(Mode->GetValueByIndex(2), 7);
	EXPECT_EQ(Mode->GetNameStringByValue(7), TEXT("Seventh"));
	EXPECT_EQ(Mode->GetIndexByValue(3), INDEX_NONE);
	// GetValueByName accepts both the short name, as in "Seventh", and the qualified name, as in
	// "ETestMode::First".
	EXPECT_EQ(Mode->GetValueByName(FName(TEXT("Seventh"))), 7);
	EXPECT_EQ(Mode->GetValueByName(FName(TEXT("ETestMode::First"))), 0);
	// The DisplayName metadata replaces the shown text for Second; Seventh has none, so it shows
	// its short name.
	EXPECT_EQ(Mode->GetDisplayNameTextByValue(1).ToString(), TEXT("The Second"));
	EXPECT_EQ(Mode->GetDisplayNameTextByValue(7).ToString(), TEXT("Seventh"));
	EXPECT_EQ(Mode->GetMaxEnumValue(), 7);
	EXPECT_EQ(UEnum::GetValueAsString(ETestMode::Seventh), TEXT("ETestMode::Seventh"));

	UEnum* Legacy = StaticEnum<ETestLegacy::Type>();
	EXPECT_EQ(Legacy->GetName(), TEXT("ETestLegacy"));
	// A namespaced legacy enum is named after its namespace, and its name strings carry no
	// qualifier.
	EXPECT_EQ(Legacy->GetCppForm(), UEnum::ECppForm::Namespaced);
	EXPECT_EQ(Legacy->GetNameStringByValue(ETestLegacy::Beta), TEXT("Beta"));
}
