#pragma once

#include "CoreMinimal.h"
#include "MeshTypes.h"
#include "Templates/UniquePtr.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

// Maps the whole pages of a large reserved but unwritten range in one go, where the system can,
// rather than taking a page fault for each page as the values are first written.
MESHDESCRIPTION_API void PrefaultReservedMemory(void* Begin, void* End);

// The values of one attribute for every element of one kind: a fixed number of channels, each
// holding one value per element. A new element or channel starts at the attribute's default.
class FMeshAttributeArrayBase
{
public:
	virtual ~FMeshAttributeArrayBase() = default;
	virtual TUniquePtr<FMeshAttributeArrayBase> Clone() const = 0;
	virtual void SetNumElements(int32 NumElements) = 0;
	// Room for this many elements in every channel, so that adding them does not reallocate.
	virtual void Reserve(int32 NumElements) = 0;
	virtual const std::type_info& GetValueType() const = 0;
	virtual int32 GetNumChannels() const = 0;
};

template <typename T>
class TMeshAttributeArray final : public FMeshAttributeArrayBase
{
public:
	TMeshAttributeArray(int32 InNumChannels, const T& InDefaultValue, int32 InNumElements)
		: DefaultValue(InDefaultValue)
		, bDefaultIsZeroBytes(IsZeroBytes(InDefaultValue))
		, NumElements(InNumElements)
	{
		SetNumChannels(InNumChannels);
	}

	virtual TUniquePtr<FMeshAttributeArrayBase> Clone() const override
	{
		return TUniquePtr<FMeshAttributeArrayBase>(new TMeshAttributeArray(*this));
	}

	virtual void SetNumElements(int32 InNumElements) override
	{
		NumElements = InNumElements;
		for (TArray<T>& Channel : Channels)
		{
			ResizeChannel(Channel);
		}
	}

	virtual void Reserve(int32 InNumElements) override
	{
		for (TArray<T>& Channel : Channels)
		{
			Channel.Reserve(InNumElements);
			PrefaultReservedMemory(Channel.GetData() + Channel.Num(), Channel.GetData() + Channel.Max());
		}
	}

	virtual const std::type_info& GetValueType() const override { return typeid(T); }

	virtual int32 GetNumChannels() const override { return Channels.Num(); }
	int32 GetNumElements() const { return NumElements; }
	const T& GetDefaultValue() const { return DefaultValue; }

	void SetNumChannels(int32 NumChannels)
	{
		checkf(NumChannels >= 0, TEXT("An attribute cannot have %d channels"), NumChannels);
		const int32 OldNum = Channels.Num();
		Channels.SetNum(NumChannels);
		for (int32 Channel = OldNum; Channel < NumChannels; ++Channel)
		{
			ResizeChannel(Channels[Channel]);
		}
	}

	T& GetValue(int32 ElementIndex, int32 Channel)
	{
		CheckAccess(ElementIndex, Channel);
		return Channels[Channel][ElementIndex];
	}

	const T& GetValue(int32 ElementIndex, int32 Channel) const
	{
		CheckAccess(ElementIndex, Channel);
		return Channels[Channel][ElementIndex];
	}

private:
	void ResizeChannel(TArray<T>& Channel) const
	{
		if (Channel.Num() > NumElements)
		{
			Channel.SetNum(NumElements);
		}
		const int32 OldNum = Channel.Num();
		if (OldNum < NumElements)
		{
			// Grown in one step: elements are added one or a few at a time, often millions of them.
			if (bDefaultIsZeroBytes)
			{
				// Most defaults are zero: clearing bytes in one pass is several times faster than
				// constructing the values and then copying the default over them.
				Channel.AddZeroed(NumElements - OldNum);
			}
			else
			{
				Channel.AddUninitialized(NumElements - OldNum);
				std::fill(Channel.GetData() + OldNum, Channel.GetData() + NumElements, DefaultValue);
			}
		}
	}

	static bool IsZeroBytes(const T& Value)
	{
		if constexpr (std::is_trivially_copyable_v<T>)
		{
			const unsigned char* Bytes = reinterpret_cast<const unsigned char*>(&Value);
			return std::all_of(Bytes, Bytes + sizeof(T), [](unsigned char Byte) {
				return Byte == 0;
			});
		}
		else
		{
			return false;
		}
	}

	void CheckAccess(int32 ElementIndex, int32 Channel) const
	{
		checkf(Channel >= 0 && Channel < Channels.Num(), TEXT("Attribute channel %d of %d"), Channel, Channels.Num());
		checkf(ElementIndex >= 0 && ElementIndex < NumElements, TEXT("Attribute of element %d, but only %d exist"),
			ElementIndex, NumElements);
	}

	T DefaultValue;
	bool bDefaultIsZeroBytes = false;
	int32 NumElements = 0;
	TArray<TArray<T>> Channels;
};

// A handle to one attribute of a mesh description: reads (and, unless AttributeType is const,
// writes) the value of an element in a channel. A handle to an attribute that is not registered
// is invalid; using it fails a check. It stays usable while the attribute stays registered.
template <typename ElementIDType, typename AttributeType>
class TMeshAttributesRef
{
	using ValueType = std::remove_const_t<AttributeType>;
	using ArrayType = std::conditional_t<std::is_const_v<AttributeType>, const TMeshAttributeArray<ValueType>,
		TMeshAttributeArray<ValueType>>;

public:
	TMeshAttributesRef() = default;
	explicit TMeshAttributesRef(ArrayType* InArray)
		: Array(InArray)
	{
	}

	// A writable handle converts to a read-only one.
	template <typename OtherAttributeType>
	requires(std::is_const_v<AttributeType>&& std::is_same_v<const OtherAttributeType, AttributeType>)
		TMeshAttributesRef(const TMeshAttributesRef<ElementIDType, OtherAttributeType>& Other)
		: Array(Other.GetArray())
	{
	}

	bool IsValid() const { return Array != nullptr; }
	int32 GetNumChannels() const { return Checked().GetNumChannels(); }
	int32 GetNumElements() const { return Checked().GetNumElements(); }
	ValueType GetDefaultValue() const { return Checked().GetDefaultValue(); }

	AttributeType& operator[](const ElementIDType ElementID) const
	{
		return Checked().GetValue(ElementID.GetValue(), 0);
	}
	ValueType Get(const ElementIDType ElementID, const int32 Channel = 0) const
	{
		return Checked().GetValue(ElementID.GetValue(), Channel);
	}

	void Set(const ElementIDType ElementID, const ValueType& Value) const requires(!std::is_const_v<AttributeType>)
	{
		Checked().GetValue(ElementID.GetValue(), 0) = Value;
	}
	void Set(const ElementIDType ElementID, const int32 Channel, const ValueType& Value) const
		requires(!std::is_const_v<AttributeType>)
	{
		Checked().GetValue(ElementID.GetValue(), Channel) = Value;
	}
	void SetNumChannels(const int32 NumChannels) const requires(!std::is_const_v<AttributeType>)
	{
		Checked().SetNumChannels(NumChannels);
	}

	ArrayType* GetArray() const { return Array; }

private:
	ArrayType& Checked() const
	{
		checkf(Array != nullptr, TEXT("The attribute of this handle is not registered"));
		return *Array;
	}

	ArrayType* Array = nullptr;
};

template <typename ElementIDType, typename AttributeType>
using TMeshAttributesConstRef = TMeshAttributesRef<ElementIDType, const AttributeType>;

template <typename T>
using TVertexAttributesRef = TMeshAttributesRef<FVertexID, T>;
template <typename T>
using TVertexAttributesConstRef = TMeshAttributesRef<FVertexID, const T>;
template <typename T>
using TVertexInstanceAttributesRef = TMeshAttributesRef<FVertexInstanceID, T>;
template <typename T>
using TVertexInstanceAttributesConstRef = TMeshAttributesRef<FVertexInstanceID, const T>;
template <typename T>
using TTriangleAttributesRef = TMeshAttributesRef<FTriangleID, T>;
template <typename T>
using TTriangleAttributesConstRef = TMeshAttributesRef<FTriangleID, const T>;
template <typename T>
using TPolygonAttributesRef = TMeshAttributesRef<FPolygonID, T>;
template <typename T>
using TPolygonAttributesConstRef = TMeshAttributesRef<FPolygonID, const T>;
template <typename T>
using TPolygonGroupAttributesRef = TMeshAttributesRef<FPolygonGroupID, T>;
template <typename T>
using TPolygonGroupAttributesConstRef = TMeshAttributesRef<FPolygonGroupID, const T>;

// The attributes registered for one kind of element, by name. Every attribute has as many values
// per channel as there are elements of that kind.
class FAttributesSetBase
{
public:
	FAttributesSetBase() = default;
	MESHDESCRIPTION_API FAttributesSetBase(const FAttributesSetBase& Other);
	MESHDESCRIPTION_API FAttributesSetBase& operator=(const FAttributesSetBase& Other);
	FAttributesSetBase(FAttributesSetBase&&) = default;
	FAttributesSetBase& operator=(FAttributesSetBase&&) = default;

	MESHDESCRIPTION_API bool HasAttribute(const FName AttributeName) const;
	// The channels of an attribute, or 0 when none of that name is registered.
	MESHDESCRIPTION_API int32 GetAttributeChannelCount(const FName AttributeName) const;
	MESHDESCRIPTION_API void UnregisterAttribute(const FName AttributeName);

	// Called by the description as elements are added.
	MESHDESCRIPTION_API void SetNumElements(int32 NumElements);
	int32 GetNumElements() const { return NumElements; }
	// Room for this many elements in every registered attribute.
	MESHDESCRIPTION_API void Reserve(int32 NumElements);

protected:
	struct FNamedAttribute
	{
		FName Name;
		TUniquePtr<FMeshAttributeArrayBase> Array;
	};

	MESHDESCRIPTION_API FMeshAttributeArrayBase* FindArray(const FName AttributeName) const;
	MESHDESCRIPTION_API void AddArray(const FName AttributeName, TUniquePtr<FMeshAttributeArrayBase> Array);

	template <typename T>
	TMeshAttributeArray<T>* FindTypedArray(const FName AttributeName) const
	{
		FMeshAttributeArrayBase* Found = FindArray(AttributeName);
		return Found && Found->GetValueType() == typeid(T) ? static_cast<TMeshAttributeArray<T>*>(Found) : nullptr;
	}

	TArray<FNamedAttribute> Attributes;
	int32 NumElements = 0;
};

template <typename ElementIDType>
class TAttributesSet : public FAttributesSetBase
{
public:
	// Registers an attribute, or, when one of that name and type exists, keeps it and its values.
	// A name registered with another value type is a programming error.
	template <typename T>
	TMeshAttributesRef<ElementIDType, T> RegisterAttribute(
		const FName AttributeName, const int32 NumChannels = 1, const T& Default = T())
	{
		if (FindArray(AttributeName) == nullptr)
		{
			AddArray(AttributeName, MakeUnique<TMeshAttributeArray<T>>(NumChannels, Default, NumElements));
		}
		TMeshAttributeArray<T>* Array = FindTypedArray<T>(AttributeName);
		checkf(Array != nullptr, TEXT("Attribute %s is registered with another type"), *AttributeName.ToString());
		return TMeshAttributesRef<ElementIDType, T>(Array);
	}

	// A handle to a registered attribute; invalid when none of that name and type is registered.
	template <typename T>
	TMeshAttributesRef<ElementIDType, T> GetAttributesRef(const FName AttributeName)
	{
		return TMeshAttributesRef<ElementIDType, T>(FindTypedArray<T>(AttributeName));
	}

	template <typename T>
	TMeshAttributesRef<ElementIDType, const T> GetAttributesRef(const FName AttributeName) const
	{
		return TMeshAttributesRef<ElementIDType, const T>(FindTypedArray<T>(AttributeName));
	}
};
