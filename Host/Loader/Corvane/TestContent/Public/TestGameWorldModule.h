/*
 * Journals each lifecycle phase and the module's own destruction under Label, leaving out the
 * class default object's destruction.
 */
#pragma once

#include "CoreMinimal.h"
#include "Module/GameWorldModule.h"

#include "TestGameWorldModule.generated.h"

UCLASS()
class CORVANETESTCONTENT_API UTestGameWorldModule : public UGameWorldModule
{
    GENERATED_BODY()

public:
    virtual void DispatchLifecycleEvent(ELifecyclePhase Phase) override;
    virtual void BeginDestroy() override;

    UPROPERTY(EditDefaultsOnly, Category = "Test")
    FString Label;
};
