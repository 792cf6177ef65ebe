#pragma once

#include "CoreMinimal.h"
#include "Module/GameWorldModule.h"

#include "TestPlayerWatchingWorldModule.generated.h"

// Journals, when destroyed, the state of the world's player character, as a module that restores the player's
// input then would find it.
UCLASS()
class CORVANETESTCONTENT_API UTestPlayerWatchingWorldModule : public UGameWorldModule
{
    GENERATED_BODY()

public:
    virtual void BeginDestroy() override;
};
