#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

// The net ids of one loopback pair: a client world's object and the server world's object it stands for share
// one. Both ends of the pair hold the same map. Tiny by nature (the objects the host pairs), so a list will do.
class FLoopbackNetGUIDMap
{
public:
    // Re-pairing a pair is fine; false when either object is already paired with another living object.
    bool Pair(UObject* ClientObject, UObject* ServerObject);

    // 0 when the client object has no net id.
    uint32 GetNetGUID(const UObject* ClientObject) const;
    // Null when the id is unknown or its server object is gone.
    UObject* GetServerObject(uint32 NetGUID) const;

private:
    struct FEntry
    {
        uint32 NetGUID = 0;
        TWeakObjectPtr<UObject> ClientObject;
        TWeakObjectPtr<UObject> ServerObject;
    };

    const FEntry* FindLiving(const UObject* Object, TWeakObjectPtr<UObject> FEntry::* Side) const;

    TArray<FEntry> Entries;
    uint32 LastNetGUID = 0;
};
