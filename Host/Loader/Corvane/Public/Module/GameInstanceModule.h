#pragma once

#include "CoreMinimal.h"
#include "Module/ModModule.h"

#include "GameInstanceModule.generated.h"

class UGameInstance;
class UWorld;

// A mod's module that lives as long as its game instance (its outer); one per game instance.
UCLASS(Blueprintable)
class CORVANE_API UGameInstanceModule : public UModModule
{
    GENERATED_BODY()

public:
    // The game instance's world; null while it has none.
    virtual UWorld* GetWorld() const override;

    UGameInstance* GetGameInstance() const;
};
