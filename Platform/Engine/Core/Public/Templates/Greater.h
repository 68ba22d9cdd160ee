/*
 * Descending-order predicates: B < A, so types need only operator<.
 */
#pragma once

template <typename T = void>
struct TGreater
{
	bool operator()(const T& A, const T& B) const { return B < A; }
};

template <>
struct TGreater<void>
{
	template <typename T, typename U>
	bool operator()(T&& A, U&& B) const
	{
		return B < A;
	}
};
