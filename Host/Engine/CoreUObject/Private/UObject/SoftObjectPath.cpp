/*
 * Names objects by path text, so that they can be referred to before they are loaded.
 * FSoftObjectPtr adds a weak pointer to the path as a cache: Get tries the pointer, then searches
 * for the object by path, and only LoadSynchronous goes on to load it.
 */
#include "UObject/SoftObjectPath.h"

#include "UObject/SoftObjectPtr.h"

FSoftObjectPath::FSoftObjectPath(const FString& InPath) : Path(InPath)
{
}

FSoftObjectPath::FSoftObjectPath(const TCHAR* InPath) : Path(InPath != nullptr ? InPath : TEXT(""))
{
}

FSoftObjectPath::FSoftObjectPath(const UObject* Object)
{
    if (Object != nullptr)
    {
        Path = Object->GetPathName();
    }
}

// Cuts at the first dot: "/Game/Town.Town:Level" gives "/Game/Town". A path without a dot is
// returned whole.
FString FSoftObjectPath::GetLongPackageName() const
{
    int32 Dot;
    return Path.FindChar(TEXT('.'), Dot) ? Path.Left(Dot) : Path;
}

// Takes what lies between the first dot and the next colon, "Town" in "/Game/Town.Town:Level";
// without a dot the result is empty.
FString FSoftObjectPath::GetAssetName() const
{
    int32 Dot;
    if (!Path.FindChar(TEXT('.'), Dot))
    {
        return FString();
    }
    FString Asset = Path.Mid(Dot + 1);
    int32 Colon;
    return Asset.FindChar(TEXT(':'), Colon) ? Asset.Left(Colon) : Asset;
}

UObject* FSoftObjectPath::ResolveObject() const
{
    return IsNull() ? nullptr : StaticFindObject(nullptr, nullptr, *Path);
}

UObject* FSoftObjectPath::TryLoad() const
{
    return IsNull() ? nullptr : StaticLoadObject(nullptr, nullptr, *Path);
}

uint32 GetTypeHash(const FSoftObjectPath& SoftPath)
{
    return GetTypeHash(SoftPath.Path);
}

FSoftObjectPtr::FSoftObjectPtr(const UObject* Object) : ObjectPath(Object), WeakPtr(Object)
{
}

UObject* FSoftObjectPtr::Get() const
{
    UObject* Object = WeakPtr.Get();
    if (Object == nullptr && !ObjectPath.IsNull())
    {
        Object = ObjectPath.ResolveObject();
        // Remembers the result for the next call; a failed search leaves the pointer null, so the
        // next call searches again.
        WeakPtr = Object;
    }
    return Object;
}

UObject* FSoftObjectPtr::LoadSynchronous() const
{
    UObject* Object = Get();
    if (Object == nullptr && !ObjectPath.IsNull())
    {
        Object = ObjectPath.TryLoad();
        WeakPtr = Object;
    }
    return Object;
}

void FSoftObjectPtr::Reset()
{
    ObjectPath.Reset();
    WeakPtr.Reset();
}
