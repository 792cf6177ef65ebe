#pragma once

#include "CoreMinimal.h"
#include "Subsystems/Subsystem.h"
#include "LocalPlayerSubsystem.generated.h"

class ULocalPlayer;

// Lives as long as its local player, which is its outer.
UCLASS(Abstract)
class ENGINE_API ULocalPlayerSubsystem : public USubsystem
{
    GENERATED_BODY()

public:
    ULocalPlayer* GetLocalPlayer() const;
    template <class T>
    T* GetLocalPlayer() const
    {
        return Cast<T>(GetLocalPlayer());
    }
    virtual UWorld* GetWorld() const override;
};
