#pragma once

#include "CoreMinimal.h"
#include "MeshAttributeArray.h"

// The ids of the elements of one kind, in ascending order.
template <typename ElementIDType>
class TElementIDRange
{
public:
	class FIterator
	{
	public:
		explicit FIterator(int32 InIndex)
			: Index(InIndex)
		{
		}
		ElementIDType operator*() const { return ElementIDType(Index); }
		FIterator& operator++()
		{
			++Index;
			return *this;
		}
		bool operator!=(const FIterator& Other) const { return Index != Other.Index; }

	private:
		int32 Index;
	};

	explicit TElementIDRange(int32 InNum)
		: NumElements(InNum)
	{
	}
	FIterator begin() const { return FIterator(0); }
	FIterator end() const { return FIterator(NumElements); }
	int32 Num() const { return NumElements; }

private:
	int32 NumElements;
};

// The elements of one kind in a mesh description and their attributes. Elements are never
// removed, so the ids in use are 0 to Num() - 1.
template <typename ElementIDType>
class TMeshElementContainer
{
public:
	int32 Num() const { return Attributes.GetNumElements(); }
	bool IsValid(const ElementIDType ElementID) const
	{
		return ElementID.GetValue() >= 0 && ElementID.GetValue() < Num();
	}
	TElementIDRange<ElementIDType> GetElementIDs() const { return TElementIDRange<ElementIDType>(Num()); }

	TAttributesSet<ElementIDType>& GetAttributes() { return Attributes; }
	const TAttributesSet<ElementIDType>& GetAttributes() const { return Attributes; }

	// Adds one element; its attributes take their defaults.
	ElementIDType Add()
	{
		const int32 NewIndex = Num();
		Attributes.SetNumElements(NewIndex + 1);
		return ElementIDType(NewIndex);
	}

private:
	TAttributesSet<ElementIDType> Attributes;
};
