/*
 * Adds an amount to the object's running counter and returns the new total; a negative amount
 * lowers it.
 */
#include "SampleObject.h"

int32 USampleObject::AddToCounter(int32 Amount)
{
    Counter += Amount;
    return Counter;
}
