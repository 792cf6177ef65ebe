#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "TL_BPFL.generated.h"

class AKSBuildableFactory;
class AKSBuildableGenerator;
class AKSBuildableGeneratorFuel;
class AKSBuildablePowerStorage;
class AKSBuildableResourceExtractor;

// Runs initialisation steps of buildings again after scripts changed them. Every function does nothing for null.
UCLASS()
class TIERLIFT_API UTL_BPFL : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    UFUNCTION(BlueprintCallable, Category = "Tierlift")
    static void CalculateProductionCycleTime(AKSBuildableResourceExtractor* extractor);

    // The three begin-play calls run the building's most derived begin-play.
    UFUNCTION(BlueprintCallable, Category = "Tierlift")
    static void FactoryBeginPlay(AKSBuildableFactory* factory);

    UFUNCTION(BlueprintCallable, Category = "Tierlift")
    static void FuelGenBeginPlay(AKSBuildableGeneratorFuel* fuelGen);

    UFUNCTION(BlueprintCallable, Category = "Tierlift")
    static void PowerStorageBeginPlay(AKSBuildablePowerStorage* powerStorage);

    // Builds the battery again from the storage's capacity and keeps the stored energy within it.
    UFUNCTION(BlueprintCallable, Category = "Tierlift")
    static void PowerStorageRestart(AKSBuildablePowerStorage* powerStorage);

    // A fuel generator starts only with fuel; every other generator starts.
    UFUNCTION(BlueprintCallable, Category = "Tierlift")
    static void StartPowerProduction(AKSBuildableGenerator* generator);

    // The class's default object, made first when there is none yet.
    UFUNCTION(BlueprintPure, Category = "Tierlift")
    static UObject* GetCDOQuiet(UClass* Class);

private:
    static void RunBeginPlay(AKSBuildableFactory* Building);
};
