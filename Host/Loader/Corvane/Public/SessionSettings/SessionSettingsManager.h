#pragma once

#include "CoreMinimal.h"
#include "Misc/Variant.h"
#include "Subsystems/WorldSubsystem.h"

#include "SessionSettingsManager.generated.h"

// Key of the option and its new value.
DECLARE_DELEGATE_TwoParams(FOnOptionUpdated, FString, FVariant);

// The running session's options, float and bool values by key, one set per world.
//
// A key the manager does not hold, or one that holds the other type, reads 0 and false. Subscribers are held as
// given: a delegate bound weakly to an object stops being called once the object is gone.
UCLASS()
class CORVANE_API USessionSettingsManager : public UWorldSubsystem
{
    GENERATED_BODY()

public:
    virtual void Initialize(FSubsystemCollectionBase& Collection) override;

    float GetFloatOptionValue(const FString& StrId) const;
    bool GetBoolOptionValue(const FString& StrId) const;

    // Called on the game thread after every change of the option's value, once per change; setting the value
    // the option already holds is no change.
    void SubscribeToOptionUpdate(const FString& StrId, const FOnOptionUpdated& Delegate);

    // Host API: the session's choices.
    void SetFloatOptionValue(const FString& StrId, float Value);
    void SetBoolOptionValue(const FString& StrId, bool Value);

    // Host API: values every new world's manager starts with (the session's options given on the command line).
    static void SetInitialOptionValue(const FString& StrId, const FVariant& Value);
    static void ResetInitialOptionValuesForTests();

private:
    void SetOptionValue(const FString& StrId, const FVariant& Value);

    TMap<FString, FVariant> Options;
    TMap<FString, TArray<FOnOptionUpdated>> Subscribers;
};
