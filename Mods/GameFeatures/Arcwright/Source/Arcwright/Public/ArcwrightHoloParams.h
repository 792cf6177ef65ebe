#pragma once

#include "CoreMinimal.h"
#include "ArcwrightEnums.h"
#include "UObject/Object.h"

#include "ArcwrightHoloParams.generated.h"

// One hologram's pieces, as a mode handler takes them from the hologram when it starts.
USTRUCT(BlueprintType)
struct ARCWRIGHT_API FArcwrightHoloParams
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    EArcwrightHologramType HoloType = EArcwrightHologramType::None;

    // Along the hologram's local Y axis.
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    float Width = 0.0f;

    // Along the hologram's local X axis.
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    float Depth = 0.0f;

    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    float Height = 0.0f;

    // Height step per piece of ramps, stairs and walkways.
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    float Elevation = 0.0f;

    // EHologramZoopDirections bits in which a row may run.
    UPROPERTY(BlueprintReadOnly, Category = "Arcwright")
    uint8 DefaultZoopDirections = 0;

    // From a piece's pivot to its mesh origin, in the piece's own frame.
    FVector ISMLocalOffset = FVector::ZeroVector;
    // Added in the hologram's frame, not turned with the piece.
    FVector ISMBaseOffset = FVector::ZeroVector;
    // Of the preview mesh instances against the hologram.
    FVector HologramISMOffset = FVector::ZeroVector;
};
