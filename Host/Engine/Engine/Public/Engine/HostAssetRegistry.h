#pragma once

// Host API: the content that loads by path can find, filled by the host and by tests. Loads go through it
// (the streamable manager; LoadObject and FSoftObjectPath::TryLoad through the load hook the Engine library
// installs when it loads); a path it does not hold does not load. Loaded objects stay in memory
// (in the root set) until Reset.

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"
#include "Templates/Function.h"
#include "UObject/Object.h"

// What the registry holds for one path.
struct FHostAssetEntry
{
    UClass* Class = nullptr;
    TFunction<void(UObject&)> Init;
    TWeakObjectPtr<UObject> Object;
};

class ENGINE_API FHostAssetRegistry
{
public:
    static FHostAssetRegistry& Get();

    // Loading the path creates an object of the class, in the package and under the name the path gives, and
    // then runs Init on it, as content's saved property values would.
    void AddAsset(const FSoftObjectPath& Path, UClass* Class, TFunction<void(UObject&)> Init = nullptr);
    // An object already in memory, found under its own path.
    void AddLoadedObject(UObject* Object);
    bool Contains(const FSoftObjectPath& Path) const;

    // Loads now; the same object on every later load. Null for a path it does not hold, or one whose class
    // cannot be created.
    UObject* LoadAsset(const FSoftObjectPath& Path);

    // Forgets every entry and lets loaded objects go.
    void Reset();

private:
    TMap<FString, FHostAssetEntry> Entries;
};
