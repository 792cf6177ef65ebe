#pragma once

#include "CoreMinimal.h"
#include "Module/GameInstanceModule.h"

#include "TestGameInstanceModule.generated.h"

// Journals each phase under its Label, and whether it saw its world then.
UCLASS()
class CORVANETESTCONTENT_API UTestGameInstanceModule : public UGameInstanceModule
{
    GENERATED_BODY()

public:
    virtual void DispatchLifecycleEvent(ELifecyclePhase Phase) override;

    UPROPERTY(EditDefaultsOnly, Category = "Test")
    FString Label;

    UPROPERTY(EditDefaultsOnly, Category = "Test")
    int32 RowCount = 0;

    UPROPERTY(EditDefaultsOnly, Category = "Test")
    TArray<float> Angles;
};
