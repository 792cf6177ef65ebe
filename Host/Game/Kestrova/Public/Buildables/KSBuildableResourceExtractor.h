#pragma once

#include "CoreMinimal.h"
#include "Buildables/KSBuildableFactory.h"

#include "KSBuildableResourceExtractor.generated.h"

// A miner on a resource node: one cycle extracts one batch.
UCLASS()
class KESTROVA_API AKSBuildableResourceExtractor : public AKSBuildableFactory
{
    GENERATED_BODY()

public:
    virtual void BeginPlay() override;

    // Private in the game, which exports it; mods call it directly, so the stand-in leaves it public.
    void CalculateProductionCycleTime();

    float GetProductionCycleTime() const { return ProductionCycleTime; }

    // Seconds per cycle on a node of normal purity.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Extraction")
    float ExtractCycleTime = 1.f;

    // The node's purity: 0.5 impure, 1 normal, 2 pure.
    UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Extraction")
    float PurityMultiplier = 1.f;

private:
    float ProductionCycleTime = 0.f;
};
