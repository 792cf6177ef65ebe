#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ItemAmount.generated.h"

class UKSItemDescriptor;

// So many items of one kind: a recipe's ingredient or product, a stack in an inventory.
USTRUCT(BlueprintType)
struct KESTROVA_API FItemAmount
{
    GENERATED_BODY()

    FItemAmount() = default;
    FItemAmount(TSubclassOf<UKSItemDescriptor> InItemClass, int32 InAmount)
        : ItemClass(InItemClass)
        , Amount(InAmount)
    {
    }

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Item")
    TSubclassOf<UKSItemDescriptor> ItemClass;

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Item")
    int32 Amount = 0;
};
