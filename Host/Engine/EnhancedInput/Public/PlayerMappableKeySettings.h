#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "PlayerMappableKeySettings.generated.h"

// Makes a key mapping one the player can change, under a name that the settings and scripts know it by.
UCLASS(BlueprintType)
class ENHANCEDINPUT_API UPlayerMappableKeySettings : public UObject
{
    GENERATED_BODY()

public:
    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Settings")
    FName Name;
};
