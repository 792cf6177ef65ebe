#pragma once

#include "CoreMinimal.h"
#include "Module/ModModule.h"

#include "GameWorldModule.generated.h"

class UGameInstance;
class UWorld;

// A mod's module that lives as long as one loaded world (its outer); destroyed when the world goes away.
UCLASS(Blueprintable)
class CORVANE_API UGameWorldModule : public UModModule
{
    GENERATED_BODY()

public:
    virtual UWorld* GetWorld() const override;

    // The game instance that owns the module's world; null for a world without one.
    UGameInstance* GetGameInstance() const;
};
