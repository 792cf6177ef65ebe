/*
 * Declares objects that together exercise reflection: functions, delegates, events, config values
 * and the ways in which one object can refer to another. The base class holds references in
 * several reflected containers, one weak pointer and one unreflected array, so the garbage
 * collector meets each form. The child adds an interface, overrides and a default subobject.
 */
#pragma once

#include "CoreMinimal.h"
#include "FixtureHandler.h"
#include "FixtureTypes.h"
#include "UObject/Object.h"
#include "FixtureObjects.generated.h"

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FFixtureValueEvent, int32, Value, const FString&, Text);
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FFixtureQuery, int32, Input);

UCLASS(Blueprintable, Config = Game)
class REFLECTIONFIXTURE_API UFixtureBase : public UObject
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintCallable, Category = "Fixture")
    int32 Add(int32 A, int32 B) const;

    UFUNCTION(BlueprintPure, meta = (WorldContext = "Left"))
    static FString Join(const FString& Left, const FString& Right);

    UFUNCTION(BlueprintNativeEvent)
    FString Describe(int32 Level);
    virtual FString Describe_Implementation(int32 Level);

    UFUNCTION(BlueprintImplementableEvent)
    void Notified(const FString& What);

    // Matches the parameters of FFixtureValueEvent. Dynamic delegates find their target by name,
    // so the function must stay reflected to be bound.
    UFUNCTION()
    void ReceiveValue(int32 Value, const FString& Text);

    UFUNCTION()
    void ReceiveRatio(float Ratio);

    // Has the signature of FFixtureQuery, so it can be bound there.
    UFUNCTION()
    int32 Double(int32 Input);

    static void AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector);

    UPROPERTY(EditAnywhere, Category = "Fixture")
    int32 Width = 3;

    // The game's config can replace this default.
    UPROPERTY(EditDefaultsOnly, Config)
    FString Title = TEXT("Base");

    UPROPERTY(BlueprintAssignable)
    FFixtureValueEvent OnValue;

    // A reflected strong reference: it keeps its object alive for as long as this one is
    // reachable.
    UPROPERTY()
    TObjectPtr<UObject> Held;

    UPROPERTY()
    TArray<TObjectPtr<UObject>> HeldList;

    UPROPERTY()
    TMap<FName, TObjectPtr<UObject>> HeldByName;

    // Here the objects are the keys, so the collector must follow the key side of the map.
    UPROPERTY()
    TMap<TObjectPtr<UObject>, int32> HeldAsKey;

    UPROPERTY()
    TSet<TObjectPtr<UObject>> HeldSet;

    UPROPERTY()
    FFixtureHolder HeldInStruct;

    // Does not keep its object alive, and reads as null once that object is gone.
    UPROPERTY()
    TWeakObjectPtr<UObject> Watched;

    UPROPERTY()
    TSubclassOf<UFixtureBase> PreferredClass;

    // Not reflected: AddReferencedObjects reports these.
    TArray<UObject*> HiddenReferences;

    // A running sum fed by both ReceiveValue and ReceiveRatio.
    int32 ReceivedValue = 0;
    FString ReceivedText;

protected:
    UPROPERTY(EditAnywhere)
    int32 Secret = 11;
};

UCLASS()
class REFLECTIONFIXTURE_API UFixtureChild : public UFixtureBase, public IFixtureHandler
{
    GENERATED_BODY()

public:
    explicit UFixtureChild(const FObjectInitializer& ObjectInitializer);

    virtual void OnPing_Implementation(int32 Count) override;
    virtual FString Describe_Implementation(int32 Level) override;

    // Adds up the counts passed to OnPing, not the number of calls.
    int32 Pings = 0;

    UPROPERTY()
    TObjectPtr<UFixtureBase> Part;
};

UCLASS(Abstract)
class REFLECTIONFIXTURE_API UFixtureAbstract : public UObject
{
    GENERATED_BODY()
};

// Counts its constructions, so a test can see when the default object was made.
UCLASS()
class REFLECTIONFIXTURE_API UFixtureCounted : public UObject
{
    GENERATED_BODY()

public:
    UFixtureCounted();

    // Shared by the whole process, so compare it before and after rather than with a fixed number.
    static int32 Constructions;
};
