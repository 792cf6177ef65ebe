#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "EngineSubsystem.generated.h"

// Lives as long as the engine; found through GEngine->GetEngineSubsystem<T>().
UCLASS(Abstract)
class ENGINE_API UEngineSubsystem : public USubsystem
{
    GENERATED_BODY()
};
