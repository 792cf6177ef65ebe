// Server calls over the loopback pair (NetDriver.h says what travels how).

#include "Engine/LoopbackNetGUIDMap.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "UObject/FunctionArgumentsCopy.h"

namespace
{
    // Gives null both for a null object and for one outside any world; ServerObjectOf relies on
    // this to pass both through unchanged.
    UWorld* WorldOf(const UObject* Object)
    {
        return Object != nullptr ? Object->GetTypedOuter<UWorld>() : nullptr;
    }

    // Returns why the two objects cannot be paired, or null when they can. It follows the client
    // world's driver to its connection and on to the remote end, whose world must be the one
    // holding the server object.
    const TCHAR* PairingRefusal(const UObject* ClientObject, const UObject* ServerObject)
    {
        if (ClientObject == nullptr || ServerObject == nullptr || ClientObject->GetClass() != ServerObject->GetClass())
        {
            return TEXT("two objects of one class are needed");
        }
        const UWorld* ClientWorld = WorldOf(ClientObject);
        const UNetDriver* Driver = ClientWorld != nullptr ? ClientWorld->GetNetDriver() : nullptr;
        const UNetConnection* Connection = Driver != nullptr ? Driver->ServerConnection.Get() : nullptr;
        const UNetConnection* Remote = Connection != nullptr ? Connection->GetRemoteConnection() : nullptr;
        if (Remote == nullptr || Remote->GetWorld() != WorldOf(ServerObject))
        {
            return TEXT("the first object must be in a client world joined to the second object's world");
        }
        return nullptr;
    }

    // What an object argument becomes on the server.
    UObject* ServerObjectOf(const FLoopbackNetGUIDMap& Map, UObject* Object, const FString& Description)
    {
        // Both worlds live in one process, so an object that belongs to no world is the same
        // pointer on either side.
        if (WorldOf(Object) == nullptr)
        {
            return Object;
        }
        // A client object without an id gives 0, which no entry carries, so the second lookup then
        // returns null.
        UObject* ServerObject = Map.GetServerObject(Map.GetNetGUID(Object));
        if (ServerObject == nullptr)
        {
            UE_LOG(LogNet, Warning, TEXT("The call %s passes %s as null: it has no net id"), *Description,
                   *Object->GetName());
        }
        return ServerObject;
    }
}

bool UNetDriver::PairReplicatedObjects(UObject* ClientObject, UObject* ServerObject)
{
    if (const TCHAR* Reason = PairingRefusal(ClientObject, ServerObject))
    {
        UE_LOG(LogNet, Error, TEXT("Cannot pair %s with %s: %s"), *GetNameSafe(ClientObject),
               *GetNameSafe(ServerObject), Reason);
        return false;
    }
    // PairingRefusal has just followed this same chain and refused on a null link, so it is
    // dereferenced here without checks.
    if (!WorldOf(ClientObject)->GetNetDriver()->ServerConnection->GetNetGUIDMap().Pair(ClientObject, ServerObject))
    {
        UE_LOG(LogNet, Error, TEXT("Cannot pair %s with %s: one of them is paired with another object"),
               *ClientObject->GetName(), *ServerObject->GetName());
        return false;
    }
    return true;
}

// The client half of a server call: finds the target's id, copies the arguments, swaps in server
// objects and queues the call. True means the call was queued, not that it ran; the target can
// still vanish before delivery.
bool UNetDriver::ProcessRemoteFunction(UObject* Target, UFunction* Function, void* const* Arguments)
{
    const FString Description = FString::Printf(TEXT("%s on %s"), *Function->GetName(), *GetNameSafe(Target));
    if (ServerConnection == nullptr)
    {
        UE_LOG(LogNet, Warning, TEXT("Dropped the call %s: the world has no server connection"), *Description);
        return false;
    }
    const FLoopbackNetGUIDMap& Map = ServerConnection->GetNetGUIDMap();
    const uint32 TargetNetGUID = Map.GetNetGUID(Target);
    if (TargetNetGUID == 0)
    {
        UE_LOG(LogNet, Warning, TEXT("Dropped the call %s: the object has no net id"), *Description);
        return false;
    }
    // The call runs in a later host frame, when the memory behind the caller's argument pointers
    // may be gone, so the values are copied now. The callback shares ownership of the copy and
    // keeps it alive until then.
    const TSharedPtr<FFunctionArgumentsCopy> Copy = MakeShared<FFunctionArgumentsCopy>(*Function, Arguments);
    // Swapped before sending, so the server's implementation never receives an object of the
    // client world.
    Copy->ReplaceObjectReferences([&](UObject* Object) { return ServerObjectOf(Map, Object, Description); });
    return ServerConnection->SendToRemote(Description, [Copy, TargetNetGUID, Description](UNetConnection& Receiver) {
        // The target is looked up by id on arrival instead of being captured as a pointer, so its
        // destruction in the meantime is noticed.
        UObject* ServerTarget = Receiver.GetNetGUIDMap().GetServerObject(TargetNetGUID);
        if (!IsValid(ServerTarget))
        {
            UE_LOG(LogNet, Warning, TEXT("Dropped the call %s: its object is gone on the server"), *Description);
            return;
        }
        // Arguments are checked a second time because an object that was valid at sending may have
        // been destroyed while the call waited.
        Copy->ReplaceObjectReferences([](UObject* Object) { return IsValid(Object) ? Object : nullptr; });
        Copy->GetFunction().InvokeImplementationUnchecked(ServerTarget, Copy->GetAddresses());
    });
}
