/*
 * Writes object references as a net id followed by a path, and reads them back. Objects inside a
 * world travel by id and all others by path, so at most one of the two is filled. Both fields are
 * written in every case, which keeps the reader in step with the writer.
 */
#include "Engine/PackageMapClient.h"

#include "Engine/LoopbackNetGUIDMap.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"

namespace
{
    // Returns false only for a world object without an id. Id 0 and an empty path are still
    // written, which the reader takes for an ordinary null.
    bool WriteObject(FArchive& Ar, const UNetConnection& Connection, UObject* Object)
    {
        uint32 NetGUID = 0;
        FString Path;
        bool bCarried = true;
        if (Object != nullptr && Object->GetTypedOuter<UWorld>() == nullptr)
        {
            Path = Object->GetPathName();
        }
        else if (Object != nullptr)
        {
            NetGUID = Connection.GetNetGUIDMap().GetNetGUID(Object);
            if (NetGUID == 0)
            {
                UE_LOG(LogNet, Warning, TEXT("%s travels as null: it has no net id"), *Object->GetName());
                bCarried = false;
            }
        }
        Ar << NetGUID;
        Ar << Path;
        return bCarried;
    }

    bool ReadObject(FArchive& Ar, const UNetConnection& Connection, UClass* InClass, UObject*& Object)
    {
        uint32 NetGUID = 0;
        FString Path;
        Ar << NetGUID;
        Ar << Path;
        Object = nullptr;
        // After an archive error neither value can be relied on, so no lookup is tried.
        if (Ar.IsError())
        {
            return false;
        }
        if (NetGUID != 0)
        {
            // Net ids name server objects, so only the server end can read them.
            const bool bServerEnd = Connection.Driver != nullptr && Connection.Driver->IsServer();
            Object = bServerEnd ? Connection.GetNetGUIDMap().GetServerObject(NetGUID) : nullptr;
        }
        else if (!Path.IsEmpty())
        {
            Object = StaticFindObject(nullptr, nullptr, *Path);
        }
        if (Object != nullptr && InClass != nullptr && !Object->IsA(InClass))
        {
            Object = nullptr;
        }
        // Id 0 with an empty path is a null that was sent and counts as resolved. Id 7 whose
        // server object is gone, or an object of the wrong class, does not.
        const bool bResolved = Object != nullptr || (NetGUID == 0 && Path.IsEmpty());
        if (!bResolved)
        {
            UE_LOG(LogNet, Warning, TEXT("An object reference (net id %u, path \"%s\") reads as null"), NetGUID, *Path);
        }
        return bResolved;
    }
}

bool UPackageMapClient::SerializeObject(FArchive& Ar, UClass* InClass, UObject*& Obj)
{
    if (Connection == nullptr)
    {
        return Super::SerializeObject(Ar, InClass, Obj);
    }
    return Ar.IsLoading() ? ReadObject(Ar, *Connection, InClass, Obj) : WriteObject(Ar, *Connection, Obj);
}
