/*
 * Routes object references in network bit streams through a package map, with one shared helper
 * for writer and reader. The base map resolves nothing, so a derived map has to override
 * SerializeObject. Failures show up as the archive's error state.
 */
#include "UObject/CoreNet.h"

namespace
{
    FArchive& SerializeThroughPackageMap(FArchive& Ar, UPackageMap* PackageMap, UObject*& Object)
    {
        if (PackageMap == nullptr)
        {
            // Loading clears the reference so that no stale pointer survives the error; saving
            // leaves the caller's object alone.
            Object = Ar.IsLoading() ? nullptr : Object;
            Ar.SetError();
            return Ar;
        }
        PackageMap->SerializeObject(Ar, UObject::StaticClass(), Object);
        return Ar;
    }
}

bool UPackageMap::SerializeObject(FArchive& Ar, UClass* InClass, UObject*& Obj)
{
    (void)InClass;
    if (Ar.IsLoading())
    {
        Obj = nullptr;
    }
    Ar.SetError();
    return false;
}

FNetBitWriter::FNetBitWriter(UPackageMap* InPackageMap, int64 InMaxBits)
    : FBitWriter(InMaxBits, true)
    , PackageMap(InPackageMap)
{
}

FArchive& FNetBitWriter::operator<<(UObject*& Object)
{
    return SerializeThroughPackageMap(*this, PackageMap, Object);
}

FNetBitReader::FNetBitReader(UPackageMap* InPackageMap, const uint8* Src, int64 CountBits)
    : FBitReader(Src, CountBits)
    , PackageMap(InPackageMap)
{
}

FArchive& FNetBitReader::operator<<(UObject*& Object)
{
    return SerializeThroughPackageMap(*this, PackageMap, Object);
}
