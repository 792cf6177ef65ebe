/*
 * Supplies one fixed time limit, in seconds, for telling taps apart.
 */
#include "Input/KSInputLibrary.h"

float UKSInputLibrary::GetMaxTapSeconds()
{
    return 0.25f;
}
