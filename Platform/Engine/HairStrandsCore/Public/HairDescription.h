#pragma once

#include "CoreMinimal.h"

#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

// A hair description: strands, each a run of consecutive vertices, with named
// attributes per strand and per vertex (the strand's vertex count, each
// vertex's position, colour and width, ...). A groom is built from it.

/** Id of a strand of a hair description: its index. */
struct FStrandID
{
	int32 IDValue = INDEX_NONE;

	constexpr FStrandID() = default;
	constexpr explicit FStrandID(int32 InIDValue)
		: IDValue(InIDValue)
	{
	}
	[[nodiscard]] constexpr int32 GetValue() const { return IDValue; }
	[[nodiscard]] constexpr bool operator==(const FStrandID&) const = default;
};

/** Id of a vertex of a hair description: its index among all strands' vertices. */
struct FVertexID
{
	int32 IDValue = INDEX_NONE;

	constexpr FVertexID() = default;
	constexpr explicit FVertexID(int32 InIDValue)
		: IDValue(InIDValue)
	{
	}
	[[nodiscard]] constexpr int32 GetValue() const { return IDValue; }
	[[nodiscard]] constexpr bool operator==(const FVertexID&) const = default;
};

/** Names of the attributes that a groom reads from a hair description. */
namespace HairAttribute
{
namespace Strand
{
/** int: the number of vertices of the strand. */
extern HAIRSTRANDSCORE_API const FName VertexCount;
} // namespace Strand
namespace Vertex
{
/** FVector3f: the vertex's position. */
extern HAIRSTRANDSCORE_API const FName Position;
/** FVector3f: the vertex's linear colour (red, green, blue). */
extern HAIRSTRANDSCORE_API const FName Color;
/** float: the strand's width at the vertex. */
extern HAIRSTRANDSCORE_API const FName Width;
} // namespace Vertex
} // namespace HairAttribute

namespace UE::HairStrands::Private
{
/** One attribute's values, one per element; the set resizes them together. */
class FHairAttributeArrayBase
{
public:
	virtual ~FHairAttributeArrayBase() = default;
	virtual void SetNumElements(int32 NumElements) = 0;
	virtual void Reserve(int32 NumElements) = 0;
};

template <typename AttributeType>
class THairAttributeArray final : public FHairAttributeArrayBase
{
public:
	explicit THairAttributeArray(const AttributeType& InDefaultValue)
		: DefaultValue(InDefaultValue)
	{
	}
	void SetNumElements(int32 NumElements) override
	{
		if (NumElements < Values.Num())
		{
			Values.SetNum(NumElements);
		}
		while (Values.Num() < NumElements)
		{
			Values.Add(DefaultValue);
		}
	}
	void Reserve(int32 NumElements) override { Values.Reserve(NumElements); }

	TArray<AttributeType> Values;
	AttributeType DefaultValue;
};
} // namespace UE::HairStrands::Private

/**
 * A view of one attribute of a hair description, indexed by element id. An invalid
 * reference (an attribute that is not registered, or of another type) holds no array.
 */
template <typename ElementIDType, typename AttributeType>
class THairAttributesRef
{
	using FArray = UE::HairStrands::Private::THairAttributeArray<std::remove_const_t<AttributeType>>;
	using FArrayPointer = std::conditional_t<std::is_const_v<AttributeType>, const FArray*, FArray*>;

public:
	THairAttributesRef() = default;
	explicit THairAttributesRef(FArrayPointer InArray)
		: Array(InArray)
	{
	}

	[[nodiscard]] bool IsValid() const { return Array != nullptr; }
	[[nodiscard]] int32 GetNumElements() const { return Array ? Array->Values.Num() : 0; }

	AttributeType& operator[](ElementIDType ElementID) const
	{
		checkf(Array, TEXT("Attribute reference is not valid"));
		checkf(ElementID.GetValue() >= 0 && ElementID.GetValue() < Array->Values.Num(),
			TEXT("Element %d out of range (%d elements)"), ElementID.GetValue(), Array->Values.Num());
		return Array->Values[ElementID.GetValue()];
	}
	void Set(ElementIDType ElementID, const std::remove_const_t<AttributeType>& Value) const
	{
		(*this)[ElementID] = Value;
	}
	[[nodiscard]] AttributeType Get(ElementIDType ElementID) const { return (*this)[ElementID]; }

private:
	FArrayPointer Array = nullptr;
};

template <typename AttributeType>
using TStrandAttributesRef = THairAttributesRef<FStrandID, AttributeType>;
template <typename AttributeType>
using TStrandAttributesConstRef = THairAttributesRef<FStrandID, const AttributeType>;
template <typename AttributeType>
using TVertexAttributesRef = THairAttributesRef<FVertexID, AttributeType>;
template <typename AttributeType>
using TVertexAttributesConstRef = THairAttributesRef<FVertexID, const AttributeType>;

/** The attributes of one kind of element (strands or vertices), all of the same element count. */
template <typename ElementIDType>
class THairAttributesSet
{
	template <typename AttributeType>
	using TArrayOf = UE::HairStrands::Private::THairAttributeArray<AttributeType>;

public:
	/** Adds an attribute whose existing elements hold DefaultValue; an attribute of that name stays. */
	template <typename AttributeType>
	void RegisterAttribute(const FName& Name, const AttributeType& DefaultValue = AttributeType())
	{
		if (HasAttribute(Name))
		{
			return;
		}
		auto Array = std::make_unique<TArrayOf<AttributeType>>(DefaultValue);
		Array->Reserve(ReservedElements);
		Array->SetNumElements(NumElements);
		Attributes.emplace_back(Name, std::move(Array));
	}

	[[nodiscard]] bool HasAttribute(const FName& Name) const { return Find(Name) != nullptr; }

	/** Invalid when no attribute of that name and type is registered. */
	template <typename AttributeType>
	[[nodiscard]] THairAttributesRef<ElementIDType, AttributeType> GetAttributesRef(const FName& Name)
	{
		return THairAttributesRef<ElementIDType, AttributeType>(dynamic_cast<TArrayOf<AttributeType>*>(Find(Name)));
	}
	template <typename AttributeType>
	[[nodiscard]] THairAttributesRef<ElementIDType, const AttributeType> GetAttributesRef(const FName& Name) const
	{
		return THairAttributesRef<ElementIDType, const AttributeType>(
			dynamic_cast<const TArrayOf<AttributeType>*>(Find(Name)));
	}

	[[nodiscard]] int32 GetNumElements() const { return NumElements; }

	/** Appends one element; every attribute gives it its default value. */
	ElementIDType Add()
	{
		checkf(NumElements < std::numeric_limits<int32>::max(), TEXT("Too many hair description elements"));
		++NumElements;
		for (auto& [Name, Array] : Attributes)
		{
			Array->SetNumElements(NumElements);
		}
		return ElementIDType(NumElements - 1);
	}

	/** Room for NumTotal elements in every attribute, present and later ones. */
	void Reserve(int32 NumTotal)
	{
		ReservedElements = FMath::Max(ReservedElements, NumTotal);
		for (auto& [Name, Array] : Attributes)
		{
			Array->Reserve(ReservedElements);
		}
	}

private:
	UE::HairStrands::Private::FHairAttributeArrayBase* Find(const FName& Name) const
	{
		for (const auto& [AttributeName, Array] : Attributes)
		{
			if (AttributeName == Name)
			{
				return Array.get();
			}
		}
		return nullptr;
	}

	std::vector<std::pair<FName, std::unique_ptr<UE::HairStrands::Private::FHairAttributeArrayBase>>> Attributes;
	int32 NumElements = 0;
	int32 ReservedElements = 0;
};

using FStrandAttributesSet = THairAttributesSet<FStrandID>;
using FVertexAttributesSet = THairAttributesSet<FVertexID>;

/**
 * Strands and vertices with their attributes. A strand's vertices are the ones
 * added after it and before the next strand; its VertexCount attribute says how
 * many there are.
 */
class HAIRSTRANDSCORE_API FHairDescription
{
public:
	FHairDescription() = default;
	FHairDescription(FHairDescription&&) = default;
	FHairDescription& operator=(FHairDescription&&) = default;

	FStrandID AddStrand() { return StrandAttributesSet.Add(); }
	FVertexID AddVertex() { return VertexAttributesSet.Add(); }

	/** Room for this many strands and vertices in all, so that adding them does not reallocate. */
	void ReserveNewStrands(int32 NumStrands) { StrandAttributesSet.Reserve(GetNumStrands() + NumStrands); }
	void ReserveNewVertices(int32 NumVertices) { VertexAttributesSet.Reserve(GetNumVertices() + NumVertices); }

	[[nodiscard]] int32 GetNumStrands() const { return StrandAttributesSet.GetNumElements(); }
	[[nodiscard]] int32 GetNumVertices() const { return VertexAttributesSet.GetNumElements(); }

	FStrandAttributesSet& StrandAttributes() { return StrandAttributesSet; }
	const FStrandAttributesSet& StrandAttributes() const { return StrandAttributesSet; }
	FVertexAttributesSet& VertexAttributes() { return VertexAttributesSet; }
	const FVertexAttributesSet& VertexAttributes() const { return VertexAttributesSet; }

private:
	FStrandAttributesSet StrandAttributesSet;
	FVertexAttributesSet VertexAttributesSet;
};

/** Sets a strand attribute, registering it first when the description does not have it yet. */
template <typename AttributeType>
void SetHairStrandAttribute(
	FHairDescription& HairDescription, FStrandID StrandID, const FName& Name, const AttributeType& Value)
{
	HairDescription.StrandAttributes().RegisterAttribute<AttributeType>(Name);
	HairDescription.StrandAttributes().GetAttributesRef<AttributeType>(Name).Set(StrandID, Value);
}

/** Sets a vertex attribute, registering it first when the description does not have it yet. */
template <typename AttributeType>
void SetHairVertexAttribute(
	FHairDescription& HairDescription, FVertexID VertexID, const FName& Name, const AttributeType& Value)
{
	HairDescription.VertexAttributes().RegisterAttribute<AttributeType>(Name);
	HairDescription.VertexAttributes().GetAttributesRef<AttributeType>(Name).Set(VertexID, Value);
}
