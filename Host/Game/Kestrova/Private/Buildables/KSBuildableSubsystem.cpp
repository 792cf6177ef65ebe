#include "Buildables/KSBuildableSubsystem.h"

#include "Engine/World.h"
#include "EngineUtils.h"

AKSBuildableSubsystem* AKSBuildableSubsystem::Get(const UObject* WorldContext)
{
    const UWorld* const World = WorldContext != nullptr ? WorldContext->GetWorld() : nullptr;
    if (World == nullptr)
    {
        return nullptr;
    }
    TActorIterator<AKSBuildableSubsystem> It(World);
    return It ? *It : nullptr;
}

FNetConstructionID AKSBuildableSubsystem::GetNewNetConstructionID()
{
    FNetConstructionID ConstructionID;
    ConstructionID.ID = ++LastConstructionID;
    return ConstructionID;
}
