/*
 * BeginPlay passes through PATCH_POINT; BeginPlay_Game holds the body and calls the base class.
 */
#include "Buildables/KSBuildable.h"

#include "Patching/PatchPoint.h"

void AKSBuildable::BeginPlay() { PATCH_POINT(AKSBuildable, BeginPlay); }

void AKSBuildable::BeginPlay_Game()
{
    Super::BeginPlay();
}
