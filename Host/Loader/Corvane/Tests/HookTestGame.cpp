/*
 * Each patched function hands its arguments to its point, which by default reaches the private
 * _Game function holding the real behaviour. PATCH_POINT also supplies the return value, so no
 * return statement follows it.
 */
#include "HookTestGame.h"

void ATestBuildable::BeginPlay() { PATCH_POINT(ATestBuildable, BeginPlay); }
int32 ATestBuildable::Craft(int32 Count) { PATCH_POINT(ATestBuildable, Craft, Count); }
void ATestBuildable::GetSupportedModes(TArray<int32>& OutModes) const
{
    PATCH_POINT(ATestBuildable, GetSupportedModes, OutModes);
}
const FString& ATestBuildable::GetLabel() const { PATCH_POINT(ATestBuildable, GetLabel); }

void ATestBuildable::BeginPlay_Game()
{
    Trace += "buildable ";
}

int32 ATestBuildable::Craft_Game(int32 Count)
{
    Trace += "game ";
    return Count * 10;
}

void ATestBuildable::GetSupportedModes_Game(TArray<int32>& OutModes) const
{
    OutModes.Add(1);
    OutModes.Add(2);
}

const FString& ATestBuildable::GetLabel_Game() const
{
    return Label;
}

void ATestFactory::BeginPlay()
{
    // Super runs first, so its text precedes "factory " in the trace.
    Super::BeginPlay();
    Trace += "factory ";
}

void ATestStorage::BeginPlay()
{
    Trace += "storage ";
}
