#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "GameInstanceSubsystem.generated.h"

class UGameInstance;

// Lives as long as its game instance, which is its outer.
UCLASS(Abstract)
class ENGINE_API UGameInstanceSubsystem : public USubsystem
{
    GENERATED_BODY()

public:
    UGameInstance* GetGameInstance() const;
    virtual UWorld* GetWorld() const override;
};
