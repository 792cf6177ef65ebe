#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BlueprintAsyncActionBase.generated.h"

class UGameInstance;

// An asynchronous script node: a static factory creates it, Activate starts it, and it reports through its
// events. Registered with a game instance it stays alive until SetReadyToDestroy.
UCLASS()
class ENGINE_API UBlueprintAsyncActionBase : public UObject
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintCallable, Category = "Async Action")
    virtual void Activate();

    // Through the context object's world's game instance; nothing without one.
    virtual void RegisterWithGameInstance(const UObject* WorldContextObject);
    virtual void RegisterWithGameInstance(UGameInstance* GameInstance);

    UFUNCTION(BlueprintCallable, Category = "Async Action")
    virtual void SetReadyToDestroy();

private:
    TWeakObjectPtr<UGameInstance> RegisteredWithGameInstance;
};
