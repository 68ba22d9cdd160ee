// Copyright ZEV. All Rights Reserved.

#pragma once

#include "CoreMinimal.h"

// A value that is either fixed or read from a getter each time it is asked for.
template <typename ObjectType>
class TAttribute
{
public:
	using FGetter = TDelegate<ObjectType()>;

	TAttribute() = default;

	template <typename OtherType>
	requires std::is_constructible_v<ObjectType, OtherType&&> TAttribute(OtherType&& InInitialValue)
		: Value(Forward<OtherType>(InInitialValue))
		, bIsSet(true)
	{
	}

	[[nodiscard]] static TAttribute Create(const FGetter& InGetter)
	{
		TAttribute Result;
		Result.Getter = InGetter;
		Result.bIsSet = true;
		return Result;
	}

	[[nodiscard]] static TAttribute Create(TFunction<ObjectType()>&& InGetter)
	{
		return Create(FGetter::CreateLambda(MoveTemp(InGetter)));
	}

	template <typename SourceType>
	[[nodiscard]] static TAttribute CreateSP(const SourceType* InObject, ObjectType (SourceType::*InMethod)() const)
	{
		return Create(FGetter::CreateSP(InObject, InMethod));
	}

	template <typename SourceType>
	[[nodiscard]] static TAttribute CreateSP(SourceType* InObject, ObjectType (SourceType::*InMethod)())
	{
		return Create(FGetter::CreateSP(InObject, InMethod));
	}

	void Set(const ObjectType& InNewValue)
	{
		Getter.Unbind();
		Value = InNewValue;
		bIsSet = true;
	}

	void Bind(const FGetter& InGetter)
	{
		Getter = InGetter;
		bIsSet = true;
	}

	template <typename SourceType>
	void BindRaw(SourceType* InObject, ObjectType (SourceType::*InMethod)() const)
	{
		Bind(FGetter::CreateRaw(InObject, InMethod));
	}

	// The getter's value when one is bound (a getter whose object died gives the last fixed value).
	[[nodiscard]] const ObjectType& Get() const
	{
		if (Getter.IsBound())
		{
			Value = Getter.Execute();
		}
		return Value;
	}

	[[nodiscard]] const ObjectType& Get(const ObjectType& DefaultValue) const { return bIsSet ? Get() : DefaultValue; }

	[[nodiscard]] bool IsSet() const { return bIsSet; }
	[[nodiscard]] bool IsBound() const { return Getter.IsBound(); }
	[[nodiscard]] const FGetter& GetBinding() const { return Getter; }

private:
	mutable ObjectType Value = ObjectType();
	FGetter Getter;
	bool bIsSet = false;
};
