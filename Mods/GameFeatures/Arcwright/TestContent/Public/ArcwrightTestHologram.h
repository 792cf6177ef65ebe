#pragma once

#include "CoreMinimal.h"
#include "Hologram/KSFoundationHologram.h"

#include "ArcwrightTestHologram.generated.h"

// A foundation hologram whose construction message also names one more object, as the game's holograms name
// the buildings they snap to or upgrade.
UCLASS()
class ARCWRIGHTTESTCONTENT_API AArcwrightTestHologram : public AKSFoundationHologram
{
    GENERATED_BODY()

public:
    virtual void SerializeConstructMessage(FArchive& Ar, FNetConstructionID ConstructionID) override;

    UPROPERTY()
    TObjectPtr<UObject> NamedObject;
};
