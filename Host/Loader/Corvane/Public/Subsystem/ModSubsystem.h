#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "ModSubsystem.generated.h"

// Where the loader spawns a mod subsystem. Nothing is replicated: each world that spawns one owns its copy.
UENUM(BlueprintType)
enum class ESubsystemReplicationPolicy : uint8
{
    // Only in worlds with authority: standalone, dedicated server and listen server.
    SpawnOnServer = 0,
    // In every world, client worlds included.
    SpawnLocal = 1,
    // Only in worlds with a local player: standalone, listen server and client.
    SpawnOnClient = 2
};

// An actor of a mod that the loader spawns into each loaded world whose role its policy names, then calls Init.
UCLASS(Abstract, Blueprintable)
class CORVANE_API AModSubsystem : public AActor
{
    GENERATED_BODY()

public:
    AModSubsystem(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // A derived constructor sets it; the loader reads it from the class default object before spawning.
    UPROPERTY(EditDefaultsOnly, Category = "Subsystem")
    ESubsystemReplicationPolicy ReplicationPolicy;

    // Called once, right after the loader spawned the subsystem.
    virtual void Init();
};
