#pragma once

#include "CoreMinimal.h"
#include "AkGameplayTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "AkGameplayStatics.generated.h"

class AActor;
class UAkAudioEvent;

UCLASS()
class AKAUDIO_API UAkGameplayStatics : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    // Plays the event on the actor and returns its playing id, or 0 when there is no event or no actor. Here the
    // event is recorded (FAkPostedEventLog) instead of played, so no callback ever runs.
    static int32 PostAkEvent(UAkAudioEvent* AkEvent, AActor* Actor, int32 CallbackMask,
                             const FOnAkPostEventCallback& PostEventCallback,
                             const TArray<FAkExternalSourceInfo>& ExternalSources, bool bStopWhenAttachedToDestroyed);
};
