#pragma once

// Host API: every sound event posted since the last reset, in the order posted. Game thread only.

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class AActor;
class UAkAudioEvent;

struct FAkPostedEvent
{
    TWeakObjectPtr<UAkAudioEvent> Event;
    TWeakObjectPtr<AActor> Actor;
    int32 CallbackMask = 0;
    bool bHasCallback = false;
    int32 NumExternalSources = 0;
    bool bStopWhenAttachedToDestroyed = false;
    int32 PlayingId = 0;
};

class AKAUDIO_API FAkPostedEventLog
{
public:
    static const TArray<FAkPostedEvent>& GetEvents();
    static void Add(const FAkPostedEvent& Event);
    // Forgets the events; playing ids keep counting, so an id is never handed out twice.
    static void Reset();
};
