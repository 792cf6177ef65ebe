#pragma once

#include "CoreMinimal.h"
#include "Subsystem/ModSubsystem.h"

#include "TestModSubsystem.generated.h"

// Spawned in every world, as a mod that acts on clients and servers alike would ask.
UCLASS()
class CORVANETESTCONTENT_API ATestModSubsystem : public AModSubsystem
{
    GENERATED_BODY()

public:
    ATestModSubsystem();

    virtual void Init() override;
};

// Keeps the default policy: only worlds with authority.
UCLASS()
class CORVANETESTCONTENT_API ATestServerModSubsystem : public AModSubsystem
{
    GENERATED_BODY()

public:
    virtual void Init() override;
};
