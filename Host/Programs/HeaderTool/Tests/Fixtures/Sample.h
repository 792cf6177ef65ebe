/*
 * Puts the reflected kinds side by side in one small header: an enum, a struct, an interface with
 * its UInterface half, and a class that implements that interface. The markers range from bare
 * specifiers to meta lists, and the functions are declared without bodies.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "Sample.generated.h"

UENUM(BlueprintType)
enum class ESampleAxis : uint8
{
    Flat UMETA(DisplayName = "Flat Row"),
    /* The explicit 4 leaves a gap after Flat, which is 0, so a value does not follow from its
       place in the list. */
    Vertical = 4,
};

USTRUCT(BlueprintType)
struct FSampleParameters
{
    GENERATED_BODY()

    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Sample", meta = (ClampMin = "0"))
    float Angle = 5.0f;

    UPROPERTY(BlueprintReadOnly)
    ESampleAxis Axis = ESampleAxis::Flat;
};

UINTERFACE(MinimalAPI)
class USampleHandler : public UInterface
{
    GENERATED_BODY()
};

class ISampleHandler
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintCallable, BlueprintNativeEvent)
    void OnTick(float DeltaTime);

    UFUNCTION(BlueprintNativeEvent)
    FVector GetLocation(const FHitResult& Hit) const;

    /* Blueprint would show a plain non-const reference such as Indices as an output; UPARAM(ref)
       makes it an input passed by reference. */
    UFUNCTION(BlueprintImplementableEvent)
    UObject* FindTarget(UPARAM(ref) TArray<int32>& Indices, int32 Start = 0);
};

UCLASS(Abstract, Config = Game)
class SAMPLE_API USampleObject : public UObject, public ISampleHandler
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintPure, Category = "Sample", meta = (WorldContext = "WorldContextObject"))
    static bool IsReady(UObject* WorldContextObject);

    UFUNCTION(Server, Reliable)
    void ServerMove(const FVector& Target);

    UFUNCTION(BlueprintImplementableEvent)
    void Notify();

private:
    UPROPERTY(Transient)
    TObjectPtr<UObject> Target;
};
