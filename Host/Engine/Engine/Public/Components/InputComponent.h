#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "InputComponent.generated.h"

// Where a player's input reaches an actor; the bindings are the input system's (Enhanced Input derives from it).
UCLASS()
class ENGINE_API UInputComponent : public UActorComponent
{
    GENERATED_BODY()
};
