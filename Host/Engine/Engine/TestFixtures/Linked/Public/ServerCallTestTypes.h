#pragma once

// An actor with a server call, for the tests of server calls between a client world and a server world.

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "ServerCallTestTypes.generated.h"

USTRUCT()
struct FServerCallPayload
{
    GENERATED_BODY()

    UPROPERTY()
    FString Text;

    UPROPERTY()
    TObjectPtr<AActor> Actor;

    UPROPERTY()
    TArray<TObjectPtr<AActor>> Actors;
};

// What one Server_Configure that ran received, and in which world and host tick it ran.
struct FServerCallRecord
{
    int32 Count = 0;
    FString Label;
    AActor* Other = nullptr;
    UClass* Class = nullptr;
    FServerCallPayload Payload;
    UWorld* World = nullptr;
    uint64 HostFrame = 0;
};

UCLASS()
class ENGINETESTFIXTURES_API AServerCallActor : public AActor
{
    GENERATED_BODY()

public:
    UFUNCTION(Server, Reliable)
    void Server_Configure(int32 Count, const FString& Label, AActor* Other, TSubclassOf<AActor> Class,
                          const FServerCallPayload& Payload);
    void Server_Configure_Implementation(int32 Count, const FString& Label, AActor* Other, TSubclassOf<AActor> Class,
                                         const FServerCallPayload& Payload);

    TArray<FServerCallRecord> Calls;
};
