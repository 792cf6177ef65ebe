#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"
#include "Character.generated.h"

// A pawn that walks. Its movement component is the game's concern.
UCLASS()
class ENGINE_API ACharacter : public APawn
{
    GENERATED_BODY()
};
