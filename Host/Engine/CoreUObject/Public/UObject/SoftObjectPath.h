#pragma once

// FSoftObjectPath: an object named by its path ("/Game/Audio/Table.Table"), whether or not it is loaded.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/ObjectMacros.h"

struct COREUOBJECT_API FSoftObjectPath
{
    FSoftObjectPath() = default;
    FSoftObjectPath(const FString& InPath);
    FSoftObjectPath(const TCHAR* InPath);
    FSoftObjectPath(const UObject* Object);

    FString ToString() const { return Path; }
    // "/Game/Audio/Table" of "/Game/Audio/Table.Table".
    FString GetLongPackageName() const;
    // "Table" of "/Game/Audio/Table.Table".
    FString GetAssetName() const;

    bool IsNull() const { return Path.IsEmpty(); }
    bool IsValid() const { return !Path.IsEmpty(); }
    void Reset() { Path.Empty(); }

    // The object when it is loaded (exists), else null.
    UObject* ResolveObject() const;
    // The object, loaded if it is not in memory, as StaticLoadObject loads it.
    UObject* TryLoad() const;

    bool operator==(const FSoftObjectPath& Other) const { return Path.Equals(Other.Path, ESearchCase::IgnoreCase); }
    friend uint32 GetTypeHash(const FSoftObjectPath& SoftPath);

private:
    FString Path;
};
