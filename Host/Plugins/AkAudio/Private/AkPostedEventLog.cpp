/*
 * Keeps the posted events in one function-local array, made on first use, which the log's methods
 * read, extend and empty.
 */
#include "AkPostedEventLog.h"

namespace
{
    TArray<FAkPostedEvent>& PostedEvents()
    {
        static TArray<FAkPostedEvent> Events;
        return Events;
    }
}

const TArray<FAkPostedEvent>& FAkPostedEventLog::GetEvents()
{
    return PostedEvents();
}

void FAkPostedEventLog::Add(const FAkPostedEvent& Event)
{
    PostedEvents().Add(Event);
}

void FAkPostedEventLog::Reset()
{
    PostedEvents().Empty();
}
