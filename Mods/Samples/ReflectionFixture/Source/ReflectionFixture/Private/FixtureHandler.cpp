/*
 * Gives handlers a native fallback, so C++ implementers need write only OnPing.
 */
#include "FixtureHandler.h"

FVector IFixtureHandler::GetOverrideLocation_Implementation(const FVector& Hit) const
{
    return Hit;
}
