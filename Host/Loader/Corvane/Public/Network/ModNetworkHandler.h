#pragma once

#include "CoreMinimal.h"
#include "Subsystems/EngineSubsystem.h"

#include "ModNetworkHandler.generated.h"

class UGameInstance;
class UNetConnection;
class UWorld;

// A mod's kind of message: the mod's reference and its own number for it.
struct CORVANE_API FMessageType
{
    FString ModReference;
    int32 MessageId = 0;

    bool operator==(const FMessageType& Other) const
    {
        return MessageId == Other.MessageId && ModReference == Other.ModReference;
    }
};

CORVANE_API uint32 GetTypeHash(const FMessageType& MessageType);

// The connection the message came in on and its text.
DECLARE_DELEGATE_TwoParams(FOnMessageReceived, UNetConnection*, FString);

// How one side handles a message type: it receives messages of the type only where its flag is set.
struct CORVANE_API FMessageEntry
{
    bool bClientHandled = false;
    bool bServerHandled = false;
    FOnMessageReceived MessageReceived;
};

// The client's own connection to the server.
DECLARE_MULTICAST_DELEGATE_OneParam(FOnClientInitialJoin, UNetConnection*);

// Carries mods' text messages between a client and its server. Each game instance is a side of its own, as it
// would be its own process: its types, handlers and join event are apart from every other game instance's.
// Code that runs outside any game instance's life-cycle or messages uses the process's own side.
UCLASS()
class CORVANE_API UModNetworkHandler : public UEngineSubsystem
{
    GENERATED_BODY()

public:
    // The entry of the current side for the type, created on first use; it stays valid for the handler's life.
    FMessageEntry& RegisterMessageType(const FMessageType& MessageType);

    // Sends the text over the connection; it arrives at the other end on a later tick, where it reaches the
    // handler of the type if that side has set its flag for the direction. Unregistered types are dropped there
    // with a Warning.
    static void SendMessage(UNetConnection* Connection, FMessageType MessageType, FString Data);

    // The current side's join event, raised on the client when its connection to the server is made.
    FOnClientInitialJoin& OnClientInitialJoin();

    // Host API: joins a client world to a server world over a loopback connection and raises the client's join
    // event with the client's connection. Returns that connection, or null when either world is missing.
    UNetConnection* JoinClientToServer(UWorld* ClientWorld, UWorld* ServerWorld);

    // Host API: makes a game instance the current side while in scope.
    class CORVANE_API FScopedSide
    {
    public:
        explicit FScopedSide(const UGameInstance* GameInstance);
        ~FScopedSide();
        FScopedSide(const FScopedSide&) = delete;
        FScopedSide& operator=(const FScopedSide&) = delete;

    private:
        const UGameInstance* Previous;
    };

private:
    struct FSide
    {
        // Entries live on the heap so references to them outlive the map's growth.
        TMap<FMessageType, TSharedPtr<FMessageEntry>> Entries;
        FOnClientInitialJoin OnClientInitialJoin;
    };

    struct FGameInstanceSide
    {
        TWeakObjectPtr<const UGameInstance> GameInstance;
        TSharedPtr<FSide> Side;
    };

    FSide& CurrentSide();
    // The game instance's own side, or the process's when the game instance has none (or is null).
    FSide& SideOf(const UGameInstance* GameInstance);
    void Deliver(UNetConnection& Connection, const FMessageType& MessageType, const FString& Data, bool bToServer);

    TArray<FGameInstanceSide> GameInstanceSides;
    FSide ProcessSide;
};
