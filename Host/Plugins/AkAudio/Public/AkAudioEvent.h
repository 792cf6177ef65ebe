#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "AkAudioEvent.generated.h"

// A sound event of the game's content, loaded by path like any asset.
UCLASS(BlueprintType)
class AKAUDIO_API UAkAudioEvent : public UObject
{
    GENERATED_BODY()
};
