// libFuzzer target: any bits as a construction message's object references, read on the server end of a loopback
// connection against a root hologram with a chain of named child holograms. A reference either reads as an
// object or fails the archive; it never reads outside the bits.
#include "ConstructMessageArchive.h"
#include "Engine/Engine.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "Hologram/KSHologram.h"
#include "UObject/CoreNet.h"

#include <cstddef>
#include <cstdint>

namespace
{
    struct FServerEnd
    {
        FServerEnd()
        {
            UEngine* const Engine = UEngine::StartEngine();
            UWorld* const Client = UWorld::CreateWorld(Engine->CreateGameInstance(), NM_Client);
            UWorld* const Server = UWorld::CreateWorld(Engine->CreateGameInstance(), NM_DedicatedServer);
            Client->BeginPlay();
            Server->BeginPlay();
            UNetConnection* ToServer = nullptr;
            check(UNetDriver::ConnectLoopback(Client, Server, ToServer, ToClient));
            Root = Server->SpawnActor<AKSHologram>();
            AKSHologram* Parent = Root;
            for (const TCHAR* Name : {TEXT("ChildA"), TEXT("ChildB")})
            {
                FActorSpawnParameters Parameters;
                Parameters.Name = FName(Name);
                Parameters.Owner = Parent;
                AKSHologram* const Child = Server->SpawnActor<AKSHologram>(Parameters);
                Parent->Children.Add(Child);
                Parent->ChildHologramMap.Add(FName(Name), Child);
                Parent = Child;
            }
            NewObject<AActor>(Parent, TEXT("Part"))->SetOwner(Parent);
        }

        UNetConnection* ToClient = nullptr;
        AKSHologram* Root = nullptr;
    };
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static FServerEnd End;
    FNetBitReader Reader(End.ToClient->PackageMap, Data, int64(Size) * 8);
    FConstructMessageArchive Archive(Reader, End.Root);
    // A message holds a few references; reading stops at the first that fails.
    for (int32 Count = 0; Count < 8 && !Archive.IsError() && !Reader.AtEnd(); ++Count)
    {
        UObject* Object = End.Root;
        Archive << Object;
        if (Archive.IsError() && Object != nullptr)
        {
            __builtin_trap();
        }
    }
    return 0;
}
