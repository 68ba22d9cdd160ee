/*
 * A fixed-size set of values of mixed types. The general form stores each element in its own base
 * TTupleElement<Index, T>, and Get<Index> casts the tuple to that base to reach the value. The
 * two-element form stores Key and Value directly. Both forms provide equality, lexicographic
 * ordering, a hash built with HashCombineFast, and Apply helpers that pass the elements to a
 * callable. MakeTuple, Tie and MakePair build tuples, and the std::tuple_size, std::tuple_element
 * and get definitions enable structured bindings.
 */
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"
#include "Templates/UnrealTemplate.h"

#include <tuple>
#include <type_traits>
#include <utility>

// A fixed set of values of any types. The two-element form is TPair, whose
// members are named Key and Value.
template <typename... Types>
struct TTuple;

namespace UE::Core::Private::Tuple
{
// The Index keeps the bases distinct when types repeat, e.g. TTuple<int, int, int> has bases
// TTupleElement<0, int>, TTupleElement<1, int> and TTupleElement<2, int>.
template <SIZE_T Index, typename T>
struct TTupleElement
{
	T Value;
};

template <typename IndexSequence, typename... Types>
struct TTupleStorage;

template <SIZE_T... Indices, typename... Types>
struct TTupleStorage<std::index_sequence<Indices...>, Types...> : TTupleElement<Indices, Types>...
{
	TTupleStorage() = default;

	// The leading int keeps this from competing with copy or move construction; TTuple passes 0,
	// and each argument aggregate-initializes the element at the same position.
	template <typename... ArgTypes>
	explicit TTupleStorage(int, ArgTypes&&... Args)
		: TTupleElement<Indices, Types>{Forward<ArgTypes>(Args)}...
	{
	}
};

template <typename T>
struct TIsTuple : std::false_type
{
};
template <typename... Types>
struct TIsTuple<TTuple<Types...>> : std::true_type
{
};
} // namespace UE::Core::Private::Tuple

template <typename... Types>
struct TTuple : UE::Core::Private::Tuple::TTupleStorage<std::index_sequence_for<Types...>, Types...>
{
private:
	using Super = UE::Core::Private::Tuple::TTupleStorage<std::index_sequence_for<Types...>, Types...>;

	template <SIZE_T Index>
	using TElementType = std::tuple_element_t<Index, std::tuple<Types...>>;

	template <SIZE_T Index>
	using TElement = UE::Core::Private::Tuple::TTupleElement<Index, TElementType<Index>>;

public:
	// Defaulted, so a tuple declared as TTuple<int, float, char> T; leaves its scalar elements
	// indeterminate, unlike the pair form, which value-initializes its members.
	TTuple() = default;

	// Requires one argument per element and at least one element, and rejects a lone argument that
	// is itself a TTuple, so copying or moving a one-element tuple uses the implicit copy or move
	// constructor instead of nesting the tuple.
	template <typename... ArgTypes>
	requires(sizeof...(ArgTypes) == sizeof...(Types) && sizeof...(Types) > 0 &&
		!(sizeof...(ArgTypes) == 1 && (UE::Core::Private::Tuple::TIsTuple<std::decay_t<ArgTypes>>::value && ...)))
		TTuple(ArgTypes&&... Args)
		: Super(0, Forward<ArgTypes>(Args)...)
	{
	}

	template <SIZE_T Index>
	TElementType<Index>& Get() &
	{
		return static_cast<TElement<Index>&>(*this).Value;
	}
	template <SIZE_T Index>
	const TElementType<Index>& Get() const&
	{
		return static_cast<const TElement<Index>&>(*this).Value;
	}
	// Lets an expiring tuple hand over its elements; for a reference element type, reference
	// collapsing gives back that reference, e.g. int& stays int&.
	template <SIZE_T Index>
	TElementType<Index>&& Get() &&
	{
		return static_cast<TElementType<Index>&&>(static_cast<TElement<Index>&>(*this).Value);
	}

	// For TTuple<int, int, int> holding 1, 2, 3, ApplyAfter(F, 0) calls F(0, 1, 2, 3) and
	// ApplyBefore(F, 0) calls F(1, 2, 3, 0); elements are passed as const lvalues because both are
	// const.
	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyAfter(FuncType&& Func, ArgTypes&&... Args) const
	{
		return ApplyAfterImpl(std::index_sequence_for<Types...>(), Forward<FuncType>(Func), Forward<ArgTypes>(Args)...);
	}

	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyBefore(FuncType&& Func, ArgTypes&&... Args) const
	{
		return ApplyBeforeImpl(
			std::index_sequence_for<Types...>(), Forward<FuncType>(Func), Forward<ArgTypes>(Args)...);
	}

	friend bool operator==(const TTuple& Lhs, const TTuple& Rhs)
	{
		return Lhs.EqualsImpl(Rhs, std::index_sequence_for<Types...>());
	}

	// Needs only operator< on the elements: each index is tested both ways and the first unequal
	// one decides, e.g. (1, 5, 0) < (1, 7, -3) is settled at index 1 because 5 < 7.
	friend bool operator<(const TTuple& Lhs, const TTuple& Rhs) { return Lhs.LessImpl<0>(Rhs); }

	friend uint32 GetTypeHash(const TTuple& Tuple) { return Tuple.HashImpl(std::index_sequence_for<Types...>()); }

private:
	template <SIZE_T... Indices, typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyAfterImpl(std::index_sequence<Indices...>, FuncType&& Func, ArgTypes&&... Args) const
	{
		return Func(Forward<ArgTypes>(Args)..., Get<Indices>()...);
	}

	template <SIZE_T... Indices, typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyBeforeImpl(std::index_sequence<Indices...>, FuncType&& Func, ArgTypes&&... Args) const
	{
		return Func(Get<Indices>()..., Forward<ArgTypes>(Args)...);
	}

	template <SIZE_T... Indices>
	bool EqualsImpl(const TTuple& Other, std::index_sequence<Indices...>) const
	{
		// The && fold stops at the first mismatch; an empty tuple compares equal.
		return ((Get<Indices>() == Other.template Get<Indices>()) && ...);
	}

	template <SIZE_T Index>
	bool LessImpl(const TTuple& Other) const
	{
		// Reached when every element was equivalent, so neither tuple is less.
		if constexpr (Index == sizeof...(Types))
		{
			return false;
		}
		else
		{
			if (Get<Index>() < Other.template Get<Index>())
			{
				return true;
			}
			if (Other.template Get<Index>() < Get<Index>())
			{
				return false;
			}
			return LessImpl<Index + 1>(Other);
		}
	}

	template <SIZE_T... Indices>
	uint32 HashImpl(std::index_sequence<Indices...>) const
	{
		// Elements are folded in from index 0, so their order changes the hash; an empty tuple
		// hashes to 0.
		uint32 Hash = 0;
		((Hash = HashCombineFast(Hash, GetTypeHash(Get<Indices>()))), ...);
		return Hash;
	}
};

template <typename InKeyType, typename InValueType>
struct TTuple<InKeyType, InValueType>
{
	using KeyType = InKeyType;
	using ValueType = InValueType;

	KeyType Key;
	ValueType Value;

	TTuple()
		: Key()
		, Value()
	{
	}

	// Forwards each argument to its member, so Key and Value may be built from any types they
	// accept.
	template <typename KeyArgType, typename ValueArgType>
	TTuple(KeyArgType&& InKey, ValueArgType&& InValue)
		: Key(Forward<KeyArgType>(InKey))
		, Value(Forward<ValueArgType>(InValue))
	{
	}

	// The constraint leaves same-type copies to the defaulted copy constructor; other pairs are
	// converted member by member.
	template <typename OtherKeyType, typename OtherValueType>
	requires(!std::is_same_v<TTuple<OtherKeyType, OtherValueType>, TTuple>)
		TTuple(const TTuple<OtherKeyType, OtherValueType>& Other)
		: Key(Other.Key)
		, Value(Other.Value)
	{
	}

	TTuple(const TTuple&) = default;
	TTuple(TTuple&&) = default;
	TTuple& operator=(const TTuple&) = default;
	TTuple& operator=(TTuple&&) = default;

	template <SIZE_T Index>
	auto& Get() &
	{
		return GetMember<Index>(*this);
	}
	template <SIZE_T Index>
	const auto& Get() const&
	{
		return GetMember<Index>(*this);
	}
	template <SIZE_T Index>
	auto&& Get() &&
	{
		return MoveTemp(GetMember<Index>(*this));
	}

	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyAfter(FuncType&& Func, ArgTypes&&... Args) const
	{
		// Key and Value reach Func as const lvalues, because this is a const member function.
		return Func(Forward<ArgTypes>(Args)..., Key, Value);
	}

	template <typename FuncType, typename... ArgTypes>
	decltype(auto) ApplyBefore(FuncType&& Func, ArgTypes&&... Args) const
	{
		return Func(Key, Value, Forward<ArgTypes>(Args)...);
	}

	friend bool operator==(const TTuple& Lhs, const TTuple& Rhs)
	{
		return Lhs.Key == Rhs.Key && Lhs.Value == Rhs.Value;
	}

	friend bool operator<(const TTuple& Lhs, const TTuple& Rhs)
	{
		if (Lhs.Key < Rhs.Key)
		{
			return true;
		}
		if (Rhs.Key < Lhs.Key)
		{
			return false;
		}
		return Lhs.Value < Rhs.Value;
	}

	friend uint32 GetTypeHash(const TTuple& Tuple)
	{
		// The key hash is the seed, with no leading combine with 0, so it differs from what the
		// general form's fold would give.
		return HashCombineFast(GetTypeHash(Tuple.Key), GetTypeHash(Tuple.Value));
	}

private:
	// Key or Value, as const as Self.
	template <SIZE_T Index, typename SelfType>
	static auto& GetMember(SelfType& Self)
	{
		// Fires only when Get is instantiated with an index of 2 or more.
		static_assert(Index < 2, "Tuple index out of range");
		if constexpr (Index == 0)
		{
			return Self.Key;
		}
		else
		{
			return Self.Value;
		}
	}
};

template <typename KeyType, typename ValueType>
using TPair = TTuple<KeyType, ValueType>;

template <typename... Types>
TTuple<std::decay_t<Types>...> MakeTuple(Types&&... Args)
{
	// Decaying drops references and cv-qualifiers and turns arrays into pointers, so the tuple
	// holds its own values.
	return TTuple<std::decay_t<Types>...>(Forward<Types>(Args)...);
}

template <typename... Types>
TTuple<Types&...> Tie(Types&... Args)
{
	// The elements are references to the arguments, so the tuple must not outlive them.
	return TTuple<Types&...>(Args...);
}

template <typename KeyType, typename ValueType>
TPair<std::decay_t<KeyType>, std::decay_t<ValueType>> MakePair(KeyType&& Key, ValueType&& Value)
{
	return TPair<std::decay_t<KeyType>, std::decay_t<ValueType>>(Forward<KeyType>(Key), Forward<ValueType>(Value));
}

// Structured bindings: auto& [Key, Value] = Pair;
template <SIZE_T Index, typename... Types>
decltype(auto) get(TTuple<Types...>& Tuple)
{
	return Tuple.template Get<Index>();
}
template <SIZE_T Index, typename... Types>
decltype(auto) get(const TTuple<Types...>& Tuple)
{
	return Tuple.template Get<Index>();
}
template <SIZE_T Index, typename... Types>
decltype(auto) get(TTuple<Types...>&& Tuple)
{
	return MoveTemp(Tuple).template Get<Index>();
}

// These specializations make structured bindings use get<Index>; tuple_element takes the Index-th
// type from std::tuple.
template <typename... Types>
struct std::tuple_size<TTuple<Types...>> : std::integral_constant<std::size_t, sizeof...(Types)>
{
};

template <std::size_t Index, typename... Types>
struct std::tuple_element<Index, TTuple<Types...>>
{
	using type = std::tuple_element_t<Index, std::tuple<Types...>>;
};
