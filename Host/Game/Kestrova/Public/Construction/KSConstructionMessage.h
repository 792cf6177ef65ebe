#pragma once

#include "CoreMinimal.h"
#include "Serialization/Archive.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"

#include "KSConstructionMessage.generated.h"

class UKSRecipe;

// Names one construction across client and server, so both sides agree on what was built.
USTRUCT()
struct KESTROVA_API FNetConstructionID
{
    GENERATED_BODY()

    UPROPERTY()
    int32 NetPlayerID = 0;

    UPROPERTY()
    int32 ID = 0;

    bool operator==(const FNetConstructionID& Other) const = default;

    friend FArchive& operator<<(FArchive& Ar, FNetConstructionID& Value) { return Ar << Value.NetPlayerID << Value.ID; }
};

// What a client sends the server to build a hologram: the hologram and its children, serialised into bits.
USTRUCT()
struct KESTROVA_API FConstructHologramMessage
{
    GENERATED_BODY()

    UPROPERTY()
    FNetConstructionID ConstructionID;

    UPROPERTY()
    TSubclassOf<UKSRecipe> Recipe;

    // What an upgrade replaces and the designer the hologram was placed in, when there are such.
    UPROPERTY()
    TObjectPtr<UObject> UpgradedActor;

    UPROPERTY()
    TObjectPtr<UObject> BlueprintDesigner;

    UPROPERTY()
    int32 ClearanceIndex = -1;

    UPROPERTY()
    TArray<uint8> SerializedData;

    UPROPERTY()
    int64 NumBits = 0;
};
