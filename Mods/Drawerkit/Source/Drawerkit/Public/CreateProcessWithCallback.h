#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintAsyncActionBase.h"

#include "CreateProcessWithCallback.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnCompleted);

// Launches a program when made and fires Completed on the first world tick after the program has ended.
UCLASS()
class DRAWERKIT_API UCreateProcessWithCallback : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    UPROPERTY(BlueprintAssignable)
    FOnCompleted Completed;

    UFUNCTION(BlueprintCallable, Category = "Drawerkit|Processes",
              meta = (BlueprintInternalUseOnly = "true", WorldContext = "WorldContextObj"))
    static UCreateProcessWithCallback* CreateProcessWithCallback(UObject* WorldContextObj,
                                                                 const FString& PathToExecutable,
                                                                 const FString& Arguments, bool LaunchDetached,
                                                                 bool LaunchedHidden, bool LaunchReallyHidden,
                                                                 int32 PriorityModifier, bool UseWorkingDirectory,
                                                                 const FString& WorkingDirectory);

    virtual void Activate() override;

    // Weak, so a context that goes away stops the checks instead of leaving a dangling pointer.
    TWeakObjectPtr<UObject> WorldContextObject;
    int32 LaunchedProcessID = 0;

private:
    UFUNCTION()
    void bIsProcessRunning();

    // Asks the context's world for the check on its next tick; false without a world.
    bool ScheduleCheck();
};
