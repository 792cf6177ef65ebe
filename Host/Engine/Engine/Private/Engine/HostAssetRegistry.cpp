/*
 * Maps object paths to assets that are created in memory on first load. AddAsset registers a class
 * and an initializer for later, AddLoadedObject registers an object that already exists, and
 * LoadAsset returns the object, making it if needed. A hook routes LoadObject here as well.
 * Registered objects are rooted until Reset.
 */
#include "Engine/HostAssetRegistry.h"

#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogHostAssets, Log, All);

namespace
{
    UObject* LoadHostAsset(const FString& ObjectPath)
    {
        return FHostAssetRegistry::Get().LoadAsset(FSoftObjectPath(ObjectPath));
    }

    // LoadObject reaches the registry for as long as the Engine library is loaded; CoreUObject cannot see it.
    struct FLoadObjectHookInstaller
    {
        FLoadObjectHookInstaller()
        {
            SetLoadObjectHook(&LoadHostAsset);
        }
        ~FLoadObjectHookInstaller()
        {
            SetLoadObjectHook(nullptr);
        }
    } LoadObjectHookInstaller;
}

FHostAssetRegistry& FHostAssetRegistry::Get()
{
    static FHostAssetRegistry Registry;
    return Registry;
}

void FHostAssetRegistry::AddAsset(const FSoftObjectPath& Path, UClass* Class, TFunction<void(UObject&)> Init)
{
    // Registering a path again replaces the class and initializer, but an object already loaded
    // for it stays and is what LoadAsset returns.
    FHostAssetEntry& Entry = Entries.FindOrAdd(Path.ToString());
    Entry.Class = Class;
    Entry.Init = MoveTemp(Init);
}

void FHostAssetRegistry::AddLoadedObject(UObject* Object)
{
    if (Object == nullptr)
    {
        return;
    }
    FHostAssetEntry& Entry = Entries.FindOrAdd(Object->GetPathName());
    Entry.Class = Object->GetClass();
    Entry.Object = Object;
    Object->AddToRoot();
}

bool FHostAssetRegistry::Contains(const FSoftObjectPath& Path) const
{
    return Entries.Contains(Path.ToString());
}

UObject* FHostAssetRegistry::LoadAsset(const FSoftObjectPath& Path)
{
    FHostAssetEntry* Entry = Entries.Find(Path.ToString());
    if (Entry == nullptr)
    {
        return nullptr;
    }
    // Repeated loads share one object, and its initializer is not run again.
    if (UObject* Loaded = Entry->Object.Get())
    {
        return Loaded;
    }
    if (Entry->Class == nullptr || Entry->Class->HasAnyClassFlags(CLASS_Abstract) || Path.GetAssetName().IsEmpty())
    {
        UE_LOG(LogHostAssets, Warning, TEXT("Cannot create the asset %s"), *Path.ToString());
        return nullptr;
    }
    UPackage* Package = CreatePackage(*Path.GetLongPackageName());
    UObject* Object = NewObject<UObject>(Package, Entry->Class, FName(*Path.GetAssetName()), RF_Public | RF_Standalone);
    Object->AddToRoot();
    // Stored before Init runs, so an initializer that loads its own path gets this object and does
    // not create a second one.
    Entry->Object = Object;
    if (Entry->Init)
    {
        Entry->Init(*Object);
    }
    return Object;
}

void FHostAssetRegistry::Reset()
{
    for (TPair<FString, FHostAssetEntry>& Pair : Entries)
    {
        if (UObject* Object = Pair.Value.Object.Get())
        {
            // Unrooting does not destroy the object; it just lets garbage collection take it once
            // nothing else keeps it.
            Object->RemoveFromRoot();
        }
    }
    Entries.Reset();
}
