/*
 * Forward-declares the engine's string and container types and fixes their default allocators and
 * key functions, so headers can name them without including the full definitions.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/ContainerAllocationPolicies.h"

// Forward declarations with the default template arguments; the definitions
// must not repeat the defaults.
class FString;
class FName;
class FText;

template <typename T, typename Allocator = FDefaultAllocator>
class TArray;

template <typename T>
class TArrayView;

template <typename T>
using TConstArrayView = TArrayView<const T>;

template <typename T, typename Allocator = FDefaultSparseArrayAllocator>
class TSparseArray;

template <typename ElementType, bool bInAllowDuplicateKeys = false>
struct DefaultKeyFuncs;

template <typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>,
	typename Allocator = FDefaultSetAllocator>
class TSet;

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs;

// By default a map's key functions forbid duplicate keys, so adding an existing key replaces its
// pair.
template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
	typename KeyFuncs = TDefaultMapHashableKeyFuncs<InKeyType, InValueType, false>>
class TMap;
