/*
 * Adds one to a tally each time the bound event fires.
 */
#include "DrawerkitCompletionCounter.h"

void UDrawerkitCompletionCounter::OnCompleted()
{
    ++Count;
}
