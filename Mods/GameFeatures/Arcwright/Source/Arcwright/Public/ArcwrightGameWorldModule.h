#pragma once

#include "CoreMinimal.h"
#include "Module/GameWorldModule.h"

#include "ArcwrightGameWorldModule.generated.h"

// Made by the loader for every world; it tells the game-instance module that the world loaded or is going away.
UCLASS(Blueprintable)
class ARCWRIGHT_API UArcwrightGameWorldModule : public UGameWorldModule
{
    GENERATED_BODY()

public:
    virtual void DispatchLifecycleEvent(ELifecyclePhase Phase) override;
    virtual void BeginDestroy() override;
};
