#pragma once

// A few stand-in game classes whose functions are patch points, as the game's own are.

#include "CoreMinimal.h"
#include "Patching/PatchPoint.h"

#include <string>

class ATestBuildable
{
public:
    virtual ~ATestBuildable() = default;

    virtual void BeginPlay();
    // Appends "game" to Trace and returns Count * 10.
    int32 Craft(int32 Count);
    // Fills the out array with the building's own modes, 1 and 2.
    void GetSupportedModes(TArray<int32>& OutModes) const;
    const FString& GetLabel() const;
    // Has no patch point.
    void Repaint() {}

    std::string Trace;
    FString Label = TEXT("buildable");

private:
    void BeginPlay_Game();
    int32 Craft_Game(int32 Count);
    void GetSupportedModes_Game(TArray<int32>& OutModes) const;
    const FString& GetLabel_Game() const;
};

// Runs the buildable's start-up through Super.
class ATestFactory : public ATestBuildable
{
    using Super = ATestBuildable;

public:
    virtual void BeginPlay() override;
};

// Replaces the buildable's start-up with its own.
class ATestStorage : public ATestBuildable
{
public:
    virtual void BeginPlay() override;
};
