/*
 * Saves and loads engine math structs, colors and soft object paths as JSON, for struct types that
 * have no reflected properties to walk. Each struct type maps to a pair of function pointers, one
 * writing the value and one reading it back. These pairs are kept in a table keyed by the struct's
 * UScriptStruct and built once on first use. Most structs are written as objects of named numbers
 * through member-pointer tables, while transforms, boxes and matrices nest those or use arrays.
 * Every reader checks the whole JSON shape into a local value and writes the target only when all
 * of it succeeds.
 */
#include "Serialization/CoreStructJson.h"

#include "Math/UnrealMath.h"
#include "UObject/PropertyFactory.h"
#include "UObject/SoftObjectPath.h"

#include <limits>

namespace UE::CoreUObject::PackageFile
{
namespace
{
template <typename TNumber>
FJson WriteNumber(TNumber Value)
{
	// Floating-point values go through WriteFloatingPoint; integers are stored as JSON integers
	// directly.
	if constexpr (std::is_floating_point_v<TNumber>)
	{
		return WriteFloatingPoint(Value);
	}
	else
	{
		return Value;
	}
}

// Integers must fit the member.
template <typename TNumber>
bool ReadNumber(const FJson& Json, TNumber& OutValue)
{
	// Any value ReadFloatingPoint accepts is narrowed to the member type, so a float member keeps
	// only float precision.
	if constexpr (std::is_floating_point_v<TNumber>)
	{
		double Value = 0.0;
		if (!ReadFloatingPoint(Json, Value))
		{
			return false;
		}
		OutValue = static_cast<TNumber>(Value);
		return true;
	}
	else
	{
		if (!Json.is_number_integer())
		{
			return false;
		}
		const int64 Value = Json.get<int64>();
		// The range is checked in int64; for an FColor uint8 member, 255 passes while 256 and -1
		// fail.
		if (Value < int64(std::numeric_limits<TNumber>::min()) || Value > int64(std::numeric_limits<TNumber>::max()))
		{
			return false;
		}
		OutValue = static_cast<TNumber>(Value);
		return true;
	}
}

// A struct saved as a JSON object of named numeric members.
template <typename TStruct, typename TMembers>
FJson WriteMembers(const TStruct& Value, const TMembers& Members)
{
	FJson Json = FJson::object();
	for (const auto& [Name, Member] : Members)
	{
		// For example, an FVector of 1, 2, 3 becomes {"X":1,"Y":2,"Z":3}.
		Json[Name] = WriteNumber(Value.*Member);
	}
	return Json;
}

template <typename TStruct, typename TMembers>
bool ReadMembers(TStruct& OutValue, const FJson& Json, const TMembers& Members)
{
	if (!Json.is_object())
	{
		return false;
	}
	// Works on a copy, so a missing or bad member leaves OutValue untouched; members outside the
	// table keep their old values and extra JSON keys are ignored.
	TStruct Value = OutValue;
	for (const auto& [Name, Member] : Members)
	{
		const auto Found = Json.find(Name);
		if (Found == Json.end() || !ReadNumber(*Found, Value.*Member))
		{
			return false;
		}
	}
	OutValue = Value;
	return true;
}

// The members of each core struct, in the order the engine names them.
template <typename T>
struct TCoreStructShape;

template <typename T>
struct TCoreStructShape<UE::Math::TVector<T>>
{
	using Type = UE::Math::TVector<T>;
	// Member pointers let one WriteMembers and ReadMembers pair serve every shape; the names are
	// the JSON keys.
	static constexpr std::pair<const char*, T Type::*> Members[] = {{"X", &Type::X}, {"Y", &Type::Y}, {"Z", &Type::Z}};
};

template <typename T>
struct TCoreStructShape<UE::Math::TVector2<T>>
{
	using Type = UE::Math::TVector2<T>;
	static constexpr std::pair<const char*, T Type::*> Members[] = {{"X", &Type::X}, {"Y", &Type::Y}};
};

template <typename T>
struct TCoreStructShape<UE::Math::TVector4<T>>
{
	using Type = UE::Math::TVector4<T>;
	static constexpr std::pair<const char*, T Type::*> Members[] = {
		{"X", &Type::X}, {"Y", &Type::Y}, {"Z", &Type::Z}, {"W", &Type::W}};
};

template <typename T>
struct TCoreStructShape<UE::Math::TQuat<T>>
{
	using Type = UE::Math::TQuat<T>;
	static constexpr std::pair<const char*, T Type::*> Members[] = {
		{"X", &Type::X}, {"Y", &Type::Y}, {"Z", &Type::Z}, {"W", &Type::W}};
};

template <typename T>
struct TCoreStructShape<UE::Math::TRotator<T>>
{
	using Type = UE::Math::TRotator<T>;
	static constexpr std::pair<const char*, T Type::*> Members[] = {
		{"Pitch", &Type::Pitch}, {"Yaw", &Type::Yaw}, {"Roll", &Type::Roll}};
};

template <>
struct TCoreStructShape<FLinearColor>
{
	static constexpr std::pair<const char*, float FLinearColor::*> Members[] = {
		{"R", &FLinearColor::R}, {"G", &FLinearColor::G}, {"B", &FLinearColor::B}, {"A", &FLinearColor::A}};
};

template <>
struct TCoreStructShape<FColor>
{
	static constexpr std::pair<const char*, uint8 FColor::*> Members[] = {
		{"R", &FColor::R}, {"G", &FColor::G}, {"B", &FColor::B}, {"A", &FColor::A}};
};

template <>
struct TCoreStructShape<FIntPoint>
{
	static constexpr std::pair<const char*, int32 FIntPoint::*> Members[] = {
		{"X", &FIntPoint::X}, {"Y", &FIntPoint::Y}};
};

template <typename TStruct>
FCoreStructCodec MemberCodec()
{
	// Captureless lambdas convert to the codec's plain function pointers, and each one casts the
	// untyped value back to TStruct.
	return FCoreStructCodec{[](const void* Value) {
		return WriteMembers(*static_cast<const TStruct*>(Value), TCoreStructShape<TStruct>::Members);
							},
		[](void* Value, const FJson& Json) {
		return ReadMembers(*static_cast<TStruct*>(Value), Json, TCoreStructShape<TStruct>::Members);
	}};
}

template <typename TStruct>
FJson WriteAs(const TStruct& Value)
{
	return WriteMembers(Value, TCoreStructShape<TStruct>::Members);
}

template <typename TStruct>
bool ReadAs(TStruct& OutValue, const FJson& Json)
{
	return ReadMembers(OutValue, Json, TCoreStructShape<TStruct>::Members);
}

// A transform as its rotation, translation and scale.
template <typename T>
FCoreStructCodec TransformCodec()
{
	using FTransformType = UE::Math::TTransform<T>;
	return FCoreStructCodec{[](const void* Value) {
		const FTransformType& Transform = *static_cast<const FTransformType*>(Value);
		FJson Json = FJson::object();
		// Rotation is written as a quaternion object with X, Y, Z and W; translation and scale as
		// objects with X, Y and Z.
		Json["Rotation"] = WriteAs(Transform.GetRotation());
		Json["Translation"] = WriteAs(Transform.GetTranslation());
		Json["Scale3D"] = WriteAs(Transform.GetScale3D());
		return Json;
							},
		[](void* Value, const FJson& Json) {
		UE::Math::TQuat<T> Rotation;
		UE::Math::TVector<T> Translation;
		UE::Math::TVector<T> Scale3D;
		// The contains checks run before each lookup, so Json[...] on the const object always
		// finds its key; all three parts must read before the transform is changed.
		if (!Json.is_object() || !Json.contains("Rotation") || !Json.contains("Translation") ||
			!Json.contains("Scale3D") || !ReadAs(Rotation, Json["Rotation"]) ||
			!ReadAs(Translation, Json["Translation"]) || !ReadAs(Scale3D, Json["Scale3D"]))
		{
			return false;
		}
		// Sets all three parts at once from the checked values.
		static_cast<FTransformType*>(Value)->SetComponents(Rotation, Translation, Scale3D);
		return true;
	}};
}

// A box as its corners and whether it is valid.
template <typename T>
FCoreStructCodec BoxCodec()
{
	using FBoxType = UE::Math::TBox<T>;
	return FCoreStructCodec{[](const void* Value) {
		const FBoxType& Box = *static_cast<const FBoxType*>(Value);
		FJson Json = FJson::object();
		Json["Min"] = WriteAs(Box.Min);
		Json["Max"] = WriteAs(Box.Max);
		Json["IsValid"] = Box.IsValid;
		return Json;
							},
		[](void* Value, const FJson& Json) {
		FBoxType Box;
		// IsValid must be a JSON boolean; a number such as 1 fails.
		if (!Json.is_object() || !Json.contains("Min") || !Json.contains("Max") || !Json.contains("IsValid") ||
			!Json["IsValid"].is_boolean() || !ReadAs(Box.Min, Json["Min"]) || !ReadAs(Box.Max, Json["Max"]))
		{
			return false;
		}
		// The box is built in a local and copied out whole.
		Box.IsValid = Json["IsValid"].get<bool>();
		*static_cast<FBoxType*>(Value) = Box;
		return true;
	}};
}

// A matrix as four rows of four numbers.
template <typename T>
FCoreStructCodec MatrixCodec()
{
	using FMatrixType = UE::Math::TMatrix<T>;
	return FCoreStructCodec{[](const void* Value) {
		const FMatrixType& Matrix = *static_cast<const FMatrixType*>(Value);
		FJson Rows = FJson::array();
		// Row-major: element M[Row][Column] is the Column-th number of the Row-th array.
		for (int32 Row = 0; Row < 4; ++Row)
		{
			FJson Columns = FJson::array();
			for (int32 Column = 0; Column < 4; ++Column)
			{
				Columns.push_back(WriteNumber(Matrix.M[Row][Column]));
			}
			Rows.push_back(MoveTemp(Columns));
		}
		return Rows;
							},
		[](void* Value, const FJson& Json) {
		FMatrixType Matrix;
		// Exactly four rows of four numbers are required; any other size fails before a row is
		// read.
		if (!Json.is_array() || Json.size() != 4)
		{
			return false;
		}
		for (int32 Row = 0; Row < 4; ++Row)
		{
			if (!Json[Row].is_array() || Json[Row].size() != 4)
			{
				return false;
			}
			for (int32 Column = 0; Column < 4; ++Column)
			{
				if (!ReadNumber(Json[Row][Column], Matrix.M[Row][Column]))
				{
					return false;
				}
			}
		}
		*static_cast<FMatrixType*>(Value) = Matrix;
		return true;
	}};
}

FCoreStructCodec SoftObjectPathCodec()
{
	return FCoreStructCodec{[](const void* Value) {
		const FSoftObjectPath& Path = *static_cast<const FSoftObjectPath*>(Value);
		// A null path is written as JSON null instead of a string, and null reads back as a
		// default path.
		return Path.IsNull() ? FJson(nullptr) : FJson(ToUtf8(Path.ToString()));
							},
		[](void* Value, const FJson& Json) {
		// Only null or a string is accepted.
		if (!Json.is_null() && !Json.is_string())
		{
			return false;
		}
		*static_cast<FSoftObjectPath*>(Value) =
			Json.is_null() ? FSoftObjectPath() : FSoftObjectPath(FromUtf8(Json.get<std::string>()));
		return true;
	}};
}

using FCodecTable = TMap<const UScriptStruct*, FCoreStructCodec>;

template <typename T>
void Add(FCodecTable& Table, FCoreStructCodec Codec)
{
	// Keys the codec by the struct object for T, the same object FindCoreStructCodec is given.
	Table.Add(UECodeGen_Private::StructForType<T>(), Codec);
}

FCodecTable MakeCodecs()
{
	FCodecTable Table;
	Add<FVector>(Table, MemberCodec<FVector>());
	Add<FVector3f>(Table, MemberCodec<FVector3f>());
	Add<FVector2D>(Table, MemberCodec<FVector2D>());
	Add<FVector2f>(Table, MemberCodec<FVector2f>());
	Add<FVector4>(Table, MemberCodec<FVector4>());
	Add<FVector4f>(Table, MemberCodec<FVector4f>());
	Add<FRotator>(Table, MemberCodec<FRotator>());
	Add<FRotator3f>(Table, MemberCodec<FRotator3f>());
	Add<FQuat>(Table, MemberCodec<FQuat>());
	Add<FQuat4f>(Table, MemberCodec<FQuat4f>());
	Add<FLinearColor>(Table, MemberCodec<FLinearColor>());
	Add<FColor>(Table, MemberCodec<FColor>());
	Add<FIntPoint>(Table, MemberCodec<FIntPoint>());
	// FTransform, FBox and FMatrix get double codecs and their 3f and 44f forms get float ones;
	// the element type must match the struct, because the codec casts the untyped value to that
	// layout.
	Add<FTransform>(Table, TransformCodec<double>());
	Add<FTransform3f>(Table, TransformCodec<float>());
	Add<FBox>(Table, BoxCodec<double>());
	Add<FBox3f>(Table, BoxCodec<float>());
	Add<FMatrix>(Table, MatrixCodec<double>());
	Add<FMatrix44f>(Table, MatrixCodec<float>());
	Add<FSoftObjectPath>(Table, SoftObjectPathCodec());
	return Table;
}

const FCodecTable& Codecs()
{
	// Built once on the first call; the local static's initialization is thread-safe and the table
	// is never changed afterwards.
	static const FCodecTable Table = MakeCodecs();
	return Table;
}
}

const FCoreStructCodec* FindCoreStructCodec(const UScriptStruct* Struct)
{
	// The pointer refers into the static table and stays valid for the program's life; it is null
	// for any struct not registered in MakeCodecs.
	return Codecs().Find(Struct);
}
}
