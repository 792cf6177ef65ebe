#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ArcwrightAudioEventEntry.generated.h"

class UAkAudioEvent;

// One sound of the module's sound table; native code addresses entries by their position in the table.
USTRUCT(BlueprintType)
struct ARCWRIGHT_API FArcwrightAudioEventEntry
{
    GENERATED_BODY()

    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Arcwright")
    FName EventDisplayName;

    // None when the sound did not load.
    UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Arcwright")
    TObjectPtr<UAkAudioEvent> AudioEvent;
};
