/*
 * Appends NamedObject after the base message; the local carries the reference both ways, whether
 * saving or loading.
 */
#include "ArcwrightTestHologram.h"

#include "Serialization/Archive.h"

void AArcwrightTestHologram::SerializeConstructMessage(FArchive& Ar, FNetConstructionID ConstructionID)
{
    Super::SerializeConstructMessage(Ar, ConstructionID);
    UObject* Object = NamedObject;
    Ar << Object;
    NamedObject = Object;
}
