#pragma once

// The meta=(...) values, categories and display names that the markers give a type, property or function. The
// engine keeps them only in its editor; the host keeps them so that content stand-ins and tests can read them.

#include "CoreTypes.h"
#include "Containers/Map.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

class COREUOBJECT_API FFieldMetaData
{
public:
    void SetMetaData(const TCHAR* Key, const TCHAR* Value);
    bool HasMetaData(const TCHAR* Key) const;
    // Empty when the key is not there.
    const FString& GetMetaData(const TCHAR* Key) const;

private:
    TMap<FName, FString> Values;
};
