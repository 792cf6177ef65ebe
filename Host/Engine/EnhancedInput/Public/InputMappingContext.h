#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "EnhancedActionKeyMapping.h"

#include "InputMappingContext.generated.h"

// A set of key mappings that the content applies to a local player with a priority. A change to the mappings
// reaches the players once their mappings are rebuilt.
UCLASS(BlueprintType)
class ENHANCEDINPUT_API UInputMappingContext : public UObject
{
    GENERATED_BODY()

public:
    const TArray<FEnhancedActionKeyMapping>& GetMappings() const
    {
        return Mappings;
    }

    // Appends a mapping and hands it back for further setup.
    FEnhancedActionKeyMapping& MapKey(const UInputAction* Action, FKey ToKey);
    // Removes every mapping of that action to that key.
    void UnmapKey(const UInputAction* Action, FKey Key);

    // In order; open to callers that edit the array in place.
    UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mappings")
    TArray<FEnhancedActionKeyMapping> Mappings;
};
