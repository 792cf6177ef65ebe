/*
 * Finds the world's buildable subsystem by iterating over its actors, and hands out construction
 * IDs from a counter.
 */
#include "Buildables/KSBuildableSubsystem.h"

#include "Engine/World.h"
#include "EngineUtils.h"

AKSBuildableSubsystem* AKSBuildableSubsystem::Get(const UObject* WorldContext)
{
    // The iterator finds nothing in no world.
    TActorIterator<AKSBuildableSubsystem> It(WorldContext != nullptr ? WorldContext->GetWorld() : nullptr);
    return It ? *It : nullptr;
}

FNetConstructionID AKSBuildableSubsystem::GetNewNetConstructionID()
{
    FNetConstructionID ConstructionID;
    // Increments before use, so the counter always holds the ID given out last.
    ConstructionID.ID = ++LastConstructionID;
    return ConstructionID;
}
