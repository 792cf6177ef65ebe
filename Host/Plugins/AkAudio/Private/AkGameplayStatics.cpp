/*
 * Turns a request to play a sound into a record in the posted event log and hands back an id for
 * it.
 */
#include "AkGameplayStatics.h"

#include "AkAudioEvent.h"
#include "AkPostedEventLog.h"
#include "GameFramework/Actor.h"

int32 UAkGameplayStatics::PostAkEvent(UAkAudioEvent* AkEvent, AActor* Actor, int32 CallbackMask,
                                      const FOnAkPostEventCallback& PostEventCallback,
                                      const TArray<FAkExternalSourceInfo>& ExternalSources,
                                      bool bStopWhenAttachedToDestroyed)
{
    // The counter lives here and not in the log, so emptying the log does not restart it.
    static int32 LastPlayingId = 0;
    // Refused before the counter moves, so a failed post uses up no id.
    if (AkEvent == nullptr || Actor == nullptr)
    {
        return 0;
    }
    FAkPostedEvent Posted;
    Posted.Event = AkEvent;
    Posted.Actor = Actor;
    Posted.CallbackMask = CallbackMask;
    Posted.bHasCallback = PostEventCallback.IsBound();
    Posted.NumExternalSources = ExternalSources.Num();
    Posted.bStopWhenAttachedToDestroyed = bStopWhenAttachedToDestroyed;
    // Incrementing first makes the first id 1, which keeps 0 free to mean that nothing was posted.
    Posted.PlayingId = ++LastPlayingId;
    FAkPostedEventLog::Add(Posted);
    return Posted.PlayingId;
}
