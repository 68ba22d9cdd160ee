/*
 * Converts reflected property values to JSON and back for the package file format. WriteProperties
 * and ReadProperties walk a struct's non-transient properties by name and pass each value to
 * WriteValue or ReadValue, which branch on the property's kind and recurse into structs, arrays,
 * sets and maps. A trail string follows the path of the current value for messages. Writing
 * collects problems in the context's Errors so the caller can refuse the save. Reading never fails
 * as a whole: a value that does not fit is skipped with a warning and keeps its default.
 */
#include "Serialization/PropertyJson.h"

#include "Serialization/CoreStructJson.h"
#include "Serialization/PackageFileFormat.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace UE::CoreUObject::PackageFile
{
std::string ToUtf8(const FString& Text)
{
	return std::string(TCHAR_TO_UTF8(*Text));
}

FString FromUtf8(const std::string& Text)
{
	return FString(UTF8_TO_TCHAR(Text.c_str()));
}

// JSON numbers cannot hold NaN or infinities, so these are written as strings that
// ReadFloatingPoint accepts.
FJson WriteFloatingPoint(double Value)
{
	if (std::isnan(Value))
	{
		return "NaN";
	}
	if (std::isinf(Value))
	{
		return Value > 0 ? "Infinity" : "-Infinity";
	}
	return Value;
}

FJson WriteFloatingPoint(float Value)
{
	if (!std::isfinite(Value))
	{
		return WriteFloatingPoint(double(Value));
	}
	// The double nearest to the float's shortest decimal form reads back as the same float.
	char Buffer[32];
	// For example, 0.1f printed in full as a double is 0.10000000149011612; its shortest form
	// "0.1" parses to the double 0.1 instead, which narrows back to 0.1f.
	const std::to_chars_result Result = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
	return std::strtod(std::string(Buffer, Result.ptr).c_str(), nullptr);
}

// Accepts any JSON number, including integers. Of strings, only the three exact spellings written
// above are accepted; anything else returns false and leaves OutValue untouched.
bool ReadFloatingPoint(const FJson& Json, double& OutValue)
{
	if (Json.is_number())
	{
		OutValue = Json.get<double>();
		return true;
	}
	const std::string Text = Json.is_string() ? Json.get<std::string>() : std::string();
	const double Infinity = std::numeric_limits<double>::infinity();
	if (Text == "NaN" || Text == "Infinity" || Text == "-Infinity")
	{
		OutValue = Text == "NaN" ? std::numeric_limits<double>::quiet_NaN() : (Text[0] == '-' ? -Infinity : Infinity);
		return true;
	}
	return false;
}

// Transient properties are left out both when writing and when reading.
bool IsSavedProperty(const FProperty* Property)
{
	return !Property->HasAnyPropertyFlags(CPF_Transient);
}

namespace
{
// Appends an element to the trail of a value for the time of a scope.
class FTrailScope
{
public:
	// Appends on construction and cuts back to the saved length on destruction, so nested scopes
	// unwind in order: "Obj.Items[3]" returns to "Obj.Items" and then to "Obj".
	FTrailScope(FString& InTrail, const FString& Element)
		: Trail(InTrail)
		, SavedLength(InTrail.Len())
	{
		Trail += Element;
	}
	~FTrailScope() { Trail = Trail.Left(SavedLength); }

private:
	FString& Trail;
	int32 SavedLength;
};

FString IndexElement(int32 Index)
{
	return FString::Printf(TEXT("[%d]"), Index);
}

FString MemberElement(const FProperty* Property)
{
	return TEXT(".") + Property->GetName();
}

bool IsUnsignedInteger(const FNumericProperty* Property)
{
	// FByteProperty counts as unsigned here, which gives it the 0..255 range check when read.
	return Property->IsA<FByteProperty>() || Property->IsA<FUInt16Property>() || Property->IsA<FUInt32Property>() ||
		Property->IsA<FUInt64Property>();
}

FJson WriteValue(const FProperty* Property, const void* Value, FJsonWriteContext& Context);

FJson WriteNumeric(const FNumericProperty* Property, const void* Value)
{
	// An integer tied to an enum is written as the entry's name when the value is a valid one, and
	// as a plain number otherwise.
	if (UEnum* Enum = Property->GetIntPropertyEnum())
	{
		const int64 Number = int64(Property->GetUnsignedIntPropertyValue(Value));
		return Enum->IsValidEnumValue(Number) ? FJson(ToUtf8(Enum->GetNameStringByValue(Number))) : FJson(Number);
	}
	// Float properties are tested before the general floating-point case so they take the float
	// overload and its shortest-form rounding.
	if (Property->IsA<FFloatProperty>())
	{
		return WriteFloatingPoint(FFloatProperty::GetPropertyValue(Value));
	}
	if (Property->IsFloatingPoint())
	{
		return WriteFloatingPoint(Property->GetFloatingPointPropertyValue(Value));
	}
	if (IsUnsignedInteger(Property))
	{
		return Property->GetUnsignedIntPropertyValue(Value);
	}
	return Property->GetSignedIntPropertyValue(Value);
}

// A null reference is written as JSON null. A weak reference that may not be written is also
// written as null. A strong one adds an error tagged with the trail.
FJson WriteObjectReference(const FObjectPropertyBase* Property, const void* Value, FJsonWriteContext& Context)
{
	const UObject* Object = Property->GetObjectPropertyValue(Value);
	if (Object == nullptr)
	{
		return nullptr;
	}
	if (Property->IsA<FWeakObjectProperty>())
	{
		const FString Path = Context.Paths.WeakReferencePath(Object);
		return Path.IsEmpty() ? FJson(nullptr) : FJson(ToUtf8(Path));
	}
	FString Path;
	FString Reason;
	if (!Context.Paths.StrongReferencePath(Object, Path, Reason))
	{
		Context.Errors.Add(FString::Printf(TEXT("%s: %s"), *Context.Trail, *Reason));
		return nullptr;
	}
	return ToUtf8(Path);
}

FJson WriteStruct(const FStructProperty* Property, const void* Value, FJsonWriteContext& Context)
{
	// Non-opaque structs are written as nested property objects; opaque ones need a core struct
	// codec, and without one the save gets an error.
	if (!Property->Struct->IsOpaque())
	{
		return WriteProperties(Property->Struct, Value, Context);
	}
	if (const FCoreStructCodec* Codec = FindCoreStructCodec(Property->Struct))
	{
		return Codec->Write(Value);
	}
	Context.Errors.Add(
		FString::Printf(TEXT("%s: the struct %s has no saved form"), *Context.Trail, *Property->Struct->GetName()));
	return nullptr;
}

FJson WriteValue(const FProperty* Property, const void* Value, FJsonWriteContext& Context)
{
	// Soft object properties are tested before the general object-reference branch, so soft
	// references are written as their path strings.
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
	{
		return Bool->GetPropertyValue(Value);
	}
	if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		return WriteNumeric(Numeric, Value);
	}
	if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
	{
		const int64 Number = EnumProperty->GetUnderlyingProperty()->GetSignedIntPropertyValue(Value);
		UEnum* Enum = EnumProperty->GetEnum();
		return Enum->IsValidEnumValue(Number) ? FJson(ToUtf8(Enum->GetNameStringByValue(Number))) : FJson(Number);
	}
	if (Property->IsA<FStrProperty>())
	{
		return ToUtf8(FStrProperty::GetPropertyValue(Value));
	}
	if (Property->IsA<FNameProperty>())
	{
		return ToUtf8(FNameProperty::GetPropertyValue(Value).ToString());
	}
	if (Property->IsA<FTextProperty>())
	{
		return ToUtf8(FTextProperty::GetPropertyValue(Value).ToString());
	}
	if (const FSoftObjectProperty* Soft = CastField<FSoftObjectProperty>(Property))
	{
		const FSoftObjectPath Path = Soft->GetSoftObjectPathValue(Value);
		return Path.IsNull() ? FJson(nullptr) : FJson(ToUtf8(Path.ToString()));
	}
	if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
	{
		return WriteObjectReference(ObjectProperty, Value, Context);
	}
	if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
	{
		return WriteStruct(Struct, Value, Context);
	}
	if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
	{
		FJson Elements = FJson::array();
		FScriptArrayHelper Helper(Array, Value);
		for (int32 Index = 0; Index < Helper.Num(); ++Index)
		{
			FTrailScope Trail(Context.Trail, IndexElement(Index));
			Elements.push_back(WriteValue(Array->Inner, Helper.GetRawPtr(Index), Context));
		}
		return Elements;
	}
	if (const FSetProperty* Set = CastField<FSetProperty>(Property))
	{
		FJson Elements = FJson::array();
		Set->ForEachElement(Value, [&](const void* Element) {
			// Set iteration gives no index, so the count written so far serves as one for the
			// trail.
			FTrailScope Trail(Context.Trail, IndexElement(int32(Elements.size())));
			Elements.push_back(WriteValue(Set->ElementProp, Element, Context));
		});
		return Elements;
	}
	if (const FMapProperty* Map = CastField<FMapProperty>(Property))
	{
		// Map keys need not be strings, so a map is written as an array of objects, each with a
		// Key and a Value.
		FJson Pairs = FJson::array();
		Map->ForEachPair(Value, [&](const void* Key, const void* PairValue) {
			FTrailScope Trail(Context.Trail, IndexElement(int32(Pairs.size())));
			FJson Pair = FJson::object();
			Pair["Key"] = WriteValue(Map->KeyProp, Key, Context);
			Pair["Value"] = WriteValue(Map->ValueProp, PairValue, Context);
			Pairs.push_back(MoveTemp(Pair));
		});
		return Pairs;
	}
	// Any kind not handled above adds an error, so the save is refused rather than losing the
	// value.
	Context.Errors.Add(FString::Printf(TEXT("%s: properties of this kind cannot be saved"), *Context.Trail));
	return nullptr;
}

// Reading ------------------------------------------------------------------------

void WarnSkipped(const FJsonReadContext& Context, const TCHAR* Why)
{
	// Prefixes the source file and the trail to the value, so the message points at the skipped
	// value.
	UE_LOG(LogLinker, Warning, TEXT("%s: %s: %s; the value keeps its default"), *Context.Source, *Context.Trail, Why);
}

bool ReadValue(const FProperty* Property, void* Value, const FJson& Json, FJsonReadContext& Context);

// Integers must fit the property; floating point values accept any number and the strings of values JSON lacks.
bool ReadNumeric(const FNumericProperty* Property, void* Value, const FJson& Json)
{
	// Enum-backed integers also accept the entry's name; numbers fall through to the integer
	// checks below.
	if (UEnum* Enum = Property->GetIntPropertyEnum(); Enum && Json.is_string())
	{
		const int32 Index = Enum->GetIndexByNameString(FromUtf8(Json.get<std::string>()));
		if (Index == INDEX_NONE)
		{
			return false;
		}
		Property->SetIntPropertyValue(Value, Enum->GetValueByIndex(Index));
		return true;
	}
	if (Property->IsFloatingPoint())
	{
		double Number = 0.0;
		if (!ReadFloatingPoint(Json, Number))
		{
			return false;
		}
		Property->SetFloatingPointPropertyValue(Value, Number);
		return true;
	}
	if (!Json.is_number_integer())
	{
		return false;
	}
	// For example, uint8 has 8 bits and accepts 0..255, so 256 is rejected.
	const int32 Bits = Property->GetElementSize() * 8;
	if (IsUnsignedInteger(Property))
	{
		// A negative JSON integer is not unsigned, so it is rejected for unsigned properties.
		if (!Json.is_number_unsigned())
		{
			return false;
		}
		const uint64 Number = Json.get<uint64>();
		// Bits < 64 is tested first because shifting by 64 would be undefined.
		if (Bits < 64 && Number > ((uint64(1) << Bits) - 1))
		{
			return false;
		}
		Property->SetIntPropertyValue(Value, Number);
		return true;
	}
	// Unsigned JSON values above the int64 maximum are rejected before get<int64> would wrap them.
	if (Json.is_number_unsigned() && Json.get<uint64>() > uint64(std::numeric_limits<int64>::max()))
	{
		return false;
	}
	const int64 Number = Json.get<int64>();
	// For int16 the range is -32768..32767, so 40000 is rejected.
	if (Bits < 64 && (Number < -(int64(1) << (Bits - 1)) || Number > (int64(1) << (Bits - 1)) - 1))
	{
		return false;
	}
	Property->SetIntPropertyValue(Value, Number);
	return true;
}

bool ReadEnum(const FEnumProperty* Property, void* Value, const FJson& Json)
{
	UEnum* Enum = Property->GetEnum();
	int64 Number = 0;
	if (Json.is_string())
	{
		const int32 Index = Enum->GetIndexByNameString(FromUtf8(Json.get<std::string>()));
		if (Index == INDEX_NONE)
		{
			return false;
		}
		Number = Enum->GetValueByIndex(Index);
	}
	else if (Json.is_number_integer())
	{
		// A number is stored as it is, without checking that it is one of the enum's values; this
		// matches the writer, which saves invalid values as plain numbers.
		Number = Json.get<int64>();
	}
	else
	{
		return false;
	}
	Property->GetUnderlyingProperty()->SetIntPropertyValue(Value, Number);
	return true;
}

// Returns false only for a JSON value that is neither null nor a string. A path that does not
// resolve clears the reference and counts as read, since ResolvePath has already logged it.
bool ReadObjectReference(const FObjectPropertyBase* Property, void* Value, const FJson& Json, FJsonReadContext& Context)
{
	if (Json.is_null())
	{
		Property->SetObjectPropertyValue(Value, nullptr);
		return true;
	}
	if (!Json.is_string())
	{
		return false;
	}
	UObject* Object = Context.Paths.ResolvePath(FromUtf8(Json.get<std::string>()));
	if (Object == nullptr)
	{
		Property->SetObjectPropertyValue(Value, nullptr);
		return true;
	}
	const FClassProperty* ClassProperty = CastField<FClassProperty>(Property);
	// A class property needs a UClass that derives from its MetaClass; other object properties
	// need an instance of PropertyClass, and any object fits when there is none.
	const bool bFits = ClassProperty
		? Object->IsA(UClass::StaticClass()) && static_cast<UClass*>(Object)->IsChildOf(ClassProperty->MetaClass)
		: (Property->PropertyClass == nullptr || Object->IsA(Property->PropertyClass));
	if (!bFits)
	{
		UE_LOG(LogLinker, Warning, TEXT("%s: %s: %s is not of the referenced class; the reference is cleared"),
			*Context.Source, *Context.Trail, *Object->GetFullName());
		Property->SetObjectPropertyValue(Value, nullptr);
		// Returning true after the warning stops ReadProperties from logging a second one.
		return true;
	}
	Property->SetObjectPropertyValue(Value, Object);
	return true;
}

bool ReadStruct(const FStructProperty* Property, void* Value, const FJson& Json, FJsonReadContext& Context)
{
	if (!Property->Struct->IsOpaque())
	{
		if (!Json.is_object())
		{
			// Fields of a nested struct warn one by one inside ReadProperties, so only a
			// non-object value fails the whole struct.
			return false;
		}
		ReadProperties(Property->Struct, Value, Json, Context);
		return true;
	}
	const FCoreStructCodec* Codec = FindCoreStructCodec(Property->Struct);
	return Codec && Codec->Read(Value, Json);
}

bool ReadArray(const FArrayProperty* Property, void* Value, const FJson& Json, FJsonReadContext& Context)
{
	if (!Json.is_array())
	{
		return false;
	}
	FScriptArrayHelper Helper(Property, Value);
	// Emptied first, so the array ends up holding exactly the saved elements.
	Helper.EmptyValues();
	for (const FJson& Element : Json)
	{
		const int32 Index = Helper.AddValue();
		FTrailScope Trail(Context.Trail, IndexElement(Index));
		if (!ReadValue(Property->Inner, Helper.GetRawPtr(Index), Element, Context))
		{
			// Added elements are default-initialised (numbers hold garbage); a skipped one is a value-initialised one.
			Property->Inner->DestroyValue(Helper.GetRawPtr(Index));
			Property->Inner->InitializeValue(Helper.GetRawPtr(Index));
			WarnSkipped(Context, TEXT("the element does not fit the array"));
		}
	}
	return true;
}

bool ReadSet(const FSetProperty* Property, void* Value, const FJson& Json, FJsonReadContext& Context)
{
	if (!Json.is_array())
	{
		return false;
	}
	Property->EmptyElements(Value);
	for (size_t Index = 0; Index < Json.size(); ++Index)
	{
		FTrailScope Trail(Context.Trail, IndexElement(int32(Index)));
		Property->AddElement(Value, [&](void* Element) {
			if (!ReadValue(Property->ElementProp, Element, Json[Index], Context))
			{
				WarnSkipped(Context, TEXT("the element does not fit the set"));
			}
		});
	}
	return true;
}

bool ReadMap(const FMapProperty* Property, void* Value, const FJson& Json, FJsonReadContext& Context)
{
	if (!Json.is_array())
	{
		return false;
	}
	Property->EmptyPairs(Value);
	for (size_t Index = 0; Index < Json.size(); ++Index)
	{
		FTrailScope Trail(Context.Trail, IndexElement(int32(Index)));
		const FJson& Pair = Json[Index];
		// An entry missing its Key or its Value is skipped before AddPair, so no pair is added for
		// it.
		if (!Pair.is_object() || !Pair.contains("Key") || !Pair.contains("Value"))
		{
			WarnSkipped(Context, TEXT("a map entry needs a Key and a Value"));
			continue;
		}
		Property->AddPair(Value, [&](void* Key, void* PairValue) {
			// If the key does not fit, the value is not read at all.
			if (!ReadValue(Property->KeyProp, Key, Pair["Key"], Context) ||
				!ReadValue(Property->ValueProp, PairValue, Pair["Value"], Context))
			{
				WarnSkipped(Context, TEXT("the entry does not fit the map"));
			}
		});
	}
	return true;
}

// Tests the kinds in the same order as WriteValue, so each JSON form goes back to the kind it was
// written from; kinds not listed return false.
bool ReadValue(const FProperty* Property, void* Value, const FJson& Json, FJsonReadContext& Context)
{
	if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property))
	{
		if (!Json.is_boolean())
		{
			return false;
		}
		Bool->SetPropertyValue(Value, Json.get<bool>());
		return true;
	}
	if (const FNumericProperty* Numeric = CastField<FNumericProperty>(Property))
	{
		return ReadNumeric(Numeric, Value, Json);
	}
	if (const FEnumProperty* Enum = CastField<FEnumProperty>(Property))
	{
		return ReadEnum(Enum, Value, Json);
	}
	if (Property->IsA<FStrProperty>() || Property->IsA<FNameProperty>() || Property->IsA<FTextProperty>())
	{
		if (!Json.is_string())
		{
			return false;
		}
		const FString Text = FromUtf8(Json.get<std::string>());
		if (Property->IsA<FStrProperty>())
		{
			FStrProperty::SetPropertyValue(Value, Text);
		}
		else if (Property->IsA<FNameProperty>())
		{
			FNameProperty::SetPropertyValue(Value, FName(Text));
		}
		else
		{
			// Text comes back as an FText built from the string that ToString wrote.
			FTextProperty::SetPropertyValue(Value, FText::FromString(Text));
		}
		return true;
	}
	if (const FSoftObjectProperty* Soft = CastField<FSoftObjectProperty>(Property))
	{
		// Null restores an empty soft path; any string is accepted without checking it.
		if (!Json.is_null() && !Json.is_string())
		{
			return false;
		}
		Soft->SetSoftObjectPathValue(
			Value, Json.is_null() ? FSoftObjectPath() : FSoftObjectPath(FromUtf8(Json.get<std::string>())));
		return true;
	}
	if (const FObjectPropertyBase* ObjectProperty = CastField<FObjectPropertyBase>(Property))
	{
		return ReadObjectReference(ObjectProperty, Value, Json, Context);
	}
	if (const FStructProperty* Struct = CastField<FStructProperty>(Property))
	{
		return ReadStruct(Struct, Value, Json, Context);
	}
	if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
	{
		return ReadArray(Array, Value, Json, Context);
	}
	if (const FSetProperty* Set = CastField<FSetProperty>(Property))
	{
		return ReadSet(Set, Value, Json, Context);
	}
	if (const FMapProperty* Map = CastField<FMapProperty>(Property))
	{
		return ReadMap(Map, Value, Json, Context);
	}
	return false;
}
}

// Fixed-size C arrays are not reflected, so every property holds one value.
FJson WriteProperties(const UStruct* Struct, const void* Container, FJsonWriteContext& Context)
{
	FJson Properties = FJson::object();
	// The field iterator includes properties inherited from parent structs.
	for (TFieldIterator<FProperty> It(Struct); It; ++It)
	{
		const FProperty* Property = *It;
		if (!IsSavedProperty(Property))
		{
			continue;
		}
		FTrailScope Trail(Context.Trail, MemberElement(Property));
		const std::string Name = ToUtf8(Property->GetName());
		// Bitfield bools are read and written through the container accessors, in both directions,
		// and are stored as plain JSON booleans.
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property); Bool && !Bool->IsNativeBool())
		{
			Properties[Name] = Bool->GetPropertyValue_InContainer(Container);
		}
		else
		{
			Properties[Name] = WriteValue(Property, Property->ContainerPtrToValuePtr<void>(Container), Context);
		}
	}
	return Properties;
}

void ReadProperties(const UStruct* Struct, void* Container, const FJson& Properties, FJsonReadContext& Context)
{
	// Driven by the JSON keys, so properties missing from the JSON keep their current values.
	for (auto It = Properties.begin(); It != Properties.end(); ++It)
	{
		const FString Name = FromUtf8(It.key());
		FTrailScope Trail(Context.Trail, TEXT(".") + Name);
		const FProperty* Property = Struct->FindPropertyByName(FName(Name));
		// Unknown and transient names are skipped with a warning rather than failing the object.
		if (Property == nullptr || !IsSavedProperty(Property))
		{
			WarnSkipped(Context, TEXT("no saved property of that name"));
			continue;
		}
		bool bRead = false;
		if (const FBoolProperty* Bool = CastField<FBoolProperty>(Property); Bool && !Bool->IsNativeBool())
		{
			bRead = It->is_boolean();
			if (bRead)
			{
				Bool->SetPropertyValue_InContainer(Container, It->get<bool>());
			}
		}
		else
		{
			bRead = ReadValue(Property, Property->ContainerPtrToValuePtr<void>(Container), *It, Context);
		}
		if (!bRead)
		{
			WarnSkipped(Context, TEXT("the saved value does not fit the property"));
		}
	}
}
}
