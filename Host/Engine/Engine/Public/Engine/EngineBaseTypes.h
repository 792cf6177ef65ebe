#pragma once

// Net modes, level ticks and the tick functions of actors and components.

#include "CoreTypes.h"

class AActor;
class UActorComponent;

// The role of a world in the session; the host sets it when it creates the world.
enum ENetMode
{
    NM_Standalone = 0,
    NM_DedicatedServer = 1,
    NM_ListenServer = 2,
    NM_Client = 3,
    NM_MAX,
};

enum ELevelTick
{
    LEVELTICK_TimeOnly = 0,
    LEVELTICK_ViewportsOnly = 1,
    LEVELTICK_All = 2,
    LEVELTICK_PauseTick = 3,
};

// Whether and when an actor or component ticks. Until its owner registers it (an actor's or component's
// begin-play), SetTickFunctionEnable only records the wish; at registration the function is enabled when it can
// ever tick and the wish (or, without one, bStartWithTickEnabled) says so.
struct ENGINE_API FTickFunction
{
    bool bCanEverTick = false;
    bool bStartWithTickEnabled = true;

    void SetTickFunctionEnable(bool bInEnabled);
    bool IsTickFunctionEnabled() const;
    bool IsTickFunctionRegistered() const
    {
        return bRegistered;
    }

    // Host API, called by the owner's begin-play and end-play.
    void RegisterTickFunction();
    void UnRegisterTickFunction();

private:
    bool bRegistered = false;
    bool bEnabled = false;
    bool bHasEnableRequest = false;
    bool bEnableRequest = false;
};

struct FActorTickFunction : public FTickFunction
{
    AActor* Target = nullptr;
};

struct FActorComponentTickFunction : public FTickFunction
{
    UActorComponent* Target = nullptr;
};
