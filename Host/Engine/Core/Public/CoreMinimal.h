#pragma once

// The everyday Core headers in one include: types, strings, names, text, containers, math, logging,
// delegates and shared pointers.

#include "CoreTypes.h"
#include "HAL/UnrealMemory.h"
#include "Templates/UnrealTemplate.h"
#include "Templates/TypeHash.h"
#include "Templates/Tuple.h"
#include "Misc/Char.h"
#include "Misc/CString.h"
#include "Containers/ContainersFwd.h"
#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Containers/Set.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "Containers/StringConv.h"
#include "UObject/NameTypes.h"
#include "Internationalization/Text.h"

#if __has_include("Math/UnrealMath.h")
#include "Math/UnrealMath.h"
#endif
#if __has_include("Logging/LogMacros.h")
#include "Logging/LogMacros.h"
#endif
#if __has_include("Delegates/Delegate.h")
#include "Delegates/Delegate.h"
#endif
#if __has_include("Templates/SharedPointer.h")
#include "Templates/SharedPointer.h"
#endif
#if __has_include("Misc/Optional.h")
#include "Misc/Optional.h"
#endif
#if __has_include("Templates/Optional.h")
#include "Templates/Optional.h"
#endif
