/*
 * Keeps a flat list of entries, each tying a client object and a server object to one number. Pair
 * counts the numbers up from 1, which leaves 0 free to mean no id. A caller turns a client object
 * into its number and the number into the server object. Objects are held weakly, so dead ones are
 * noticed at lookup and swept out at the next new pairing.
 */
#include "Engine/LoopbackNetGUIDMap.h"

bool FLoopbackNetGUIDMap::Pair(UObject* ClientObject, UObject* ServerObject)
{
    const FEntry* ByClient = FindLiving(ClientObject, &FEntry::ClientObject);
    const FEntry* ByServer = FindLiving(ServerObject, &FEntry::ServerObject);
    if (ByClient != nullptr || ByServer != nullptr)
    {
        // Equal pointers mean both objects already share one entry; otherwise at least one belongs
        // to a different pair.
        return ByClient == ByServer;
    }
    // An entry whose object is gone can go: nothing reaches it any more.
    Entries.RemoveAll(
        [](const FEntry& Entry) { return !Entry.ClientObject.IsValid() || !Entry.ServerObject.IsValid(); });
    FEntry& Entry = Entries.AddDefaulted_GetRef();
    Entry.NetGUID = ++LastNetGUID;
    Entry.ClientObject = ClientObject;
    Entry.ServerObject = ServerObject;
    return true;
}

uint32 FLoopbackNetGUIDMap::GetNetGUID(const UObject* ClientObject) const
{
    const FEntry* Entry = FindLiving(ClientObject, &FEntry::ClientObject);
    return Entry != nullptr ? Entry->NetGUID : 0;
}

UObject* FLoopbackNetGUIDMap::GetServerObject(uint32 NetGUID) const
{
    // Only the server object has to be alive here: an id still resolves after its client object
    // died, until Pair sweeps the entry.
    const FEntry* Entry =
        Entries.FindByPredicate([NetGUID](const FEntry& Candidate) { return Candidate.NetGUID == NetGUID; });
    return Entry != nullptr ? Entry->ServerObject.Get() : nullptr;
}

const FLoopbackNetGUIDMap::FEntry* FLoopbackNetGUIDMap::FindLiving(const UObject* Object,
                                                                   TWeakObjectPtr<UObject> FEntry::* Side) const
{
    return Entries.FindByPredicate([Object, Side](const FEntry& Entry) {
        return Object != nullptr && (Entry.*Side).Get() == Object && Entry.ClientObject.IsValid() &&
               Entry.ServerObject.IsValid();
    });
}
