#pragma once

// Forward declarations of the engine's containers, with their default template arguments, for headers that
// only pass them by reference.

#include "CoreTypes.h"
#include "Containers/ContainerAllocationPolicies.h"

template <typename InElementType, typename InAllocatorType = FDefaultAllocator>
class TArray;

template <typename InElementType>
class TArrayView;

template <typename T>
using TConstArrayView = TArrayView<const T>;

template <typename ElementType, bool bInAllowDuplicateKeys = false>
struct DefaultKeyFuncs;

template <typename InElementType, typename KeyFuncs = DefaultKeyFuncs<InElementType>,
          typename Allocator = FDefaultSetAllocator>
class TSet;

template <typename KeyType, typename ValueType, bool bInAllowDuplicateKeys>
struct TDefaultMapHashableKeyFuncs;

template <typename InKeyType, typename InValueType, typename SetAllocator = FDefaultSetAllocator,
          typename KeyFuncs = TDefaultMapHashableKeyFuncs<InKeyType, InValueType, false>>
class TMap;

class FString;
class FName;
class FText;
