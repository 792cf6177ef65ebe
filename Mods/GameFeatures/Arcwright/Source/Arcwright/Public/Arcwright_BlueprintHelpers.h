#pragma once

#include "CoreMinimal.h"
#include "EnhancedActionKeyMapping.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "Arcwright_BlueprintHelpers.generated.h"

class AKSCharacterPlayer;

// Script functions over the build gun's key bindings, which content changes while the mode is active.
UCLASS()
class ARCWRIGHT_API UArcwright_BlueprintHelpers : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    // Appends the mappings to the build gun's mapping context and empties RemovedBindings; a restore that cannot
    // reach the context leaves them where they are.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static void RestoreBaseBindings(AKSCharacterPlayer* PlayerCharacter,
                                    UPARAM(ref) TArray<FEnhancedActionKeyMapping>& RemovedBindings);
};
