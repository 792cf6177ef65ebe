/*
 * Declares an interface with three kinds of event: one that C++ implementers must write, one with
 * a native default and one left wholly to Blueprint.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "FixtureHandler.generated.h"

UINTERFACE(MinimalAPI, Blueprintable)
class UFixtureHandler : public UInterface
{
    GENERATED_BODY()
};

class REFLECTIONFIXTURE_API IFixtureHandler
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
    void OnPing(int32 Count);
    // Pure, so a C++ class that inherits the interface stays abstract until it overrides this.
    virtual void OnPing_Implementation(int32 Count) = 0;

    // Answers the hit location itself unless a handler knows better.
    UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
    FVector GetOverrideLocation(const FVector& Hit) const;
    virtual FVector GetOverrideLocation_Implementation(const FVector& Hit) const;

    // Has no native body; without a Blueprint implementation the call returns false.
    UFUNCTION(BlueprintImplementableEvent)
    bool ShouldHold();
};
