/*
 * Gives scripts and C++ static access to the game instance and to a player's controller, pawn or
 * character, starting from an object that can lead to a world.
 */
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "GameplayStatics.generated.h"

class ACharacter;
class APawn;
class APlayerController;
class UGameInstance;

// Player index N is the N-th player controller of the context object's world, in the order they began.
UCLASS()
class ENGINE_API UGameplayStatics : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    // The WorldContext value must match the parameter's name exactly, so rename both together.
    // BlueprintPure nodes have no execution pins and run when their result is needed.
    UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
    static UGameInstance* GetGameInstance(const UObject* WorldContextObject);

    UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
    static APlayerController* GetPlayerController(const UObject* WorldContextObject, int32 PlayerIndex);

    UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
    static APawn* GetPlayerPawn(const UObject* WorldContextObject, int32 PlayerIndex);

    UFUNCTION(BlueprintPure, Category = "Game", meta = (WorldContext = "WorldContextObject"))
    static ACharacter* GetPlayerCharacter(const UObject* WorldContextObject, int32 PlayerIndex);
};
