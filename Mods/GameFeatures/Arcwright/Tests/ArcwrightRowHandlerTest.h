#pragma once

// For the Zoop and Parallel handlers, driven as the game drives them: the content registers the gun and makes
// the module create the handler, the player aims, clicks and cancels with the build gun, and the world ticks.
// The builder holds an 800 by 800 foundation hologram at the origin, unturned, and can pay for many pieces.

#include "ArcwrightGroupTest.h"
#include "ArcwrightEnums.h"

class AKSBuildableSubsystem;
class AKSCentralStorageSubsystem;

class FArcwrightRowHandlerTest : public FArcwrightGroupTest
{
protected:
    void SetUp() override;

    // Starts the game with that content and puts the builder in it.
    void StartWithBuilder(const FArcwrightContent& Content = FArcwrightContent());
    // The module's handler for the sub-mode, created as content does.
    UObject* StartHandler(EArcformModeSubType SubType);
    // Starts the sub-mode's handler, fixes the hologram and aims at that many foundations beyond it.
    void StartRow(EArcformModeSubType SubType, int32 NumPieces);

    // The aim comes straight down onto the point.
    void AimAt(const FVector& Point);
    void Click();
    void Cancel();
    // Long enough for a mode tick or two.
    void TickOnce() { Tick(1, 0.01f); }

    // What the preview shows, in the order of its instances, and the locations the group was built at.
    TArray<FVector> PreviewLocations() const;
    TArray<FVector> BuiltLocations() const;
    int32 NumPreviewInstances() const;
    bool IsTickRunning() const;
    // Sounds posted with that display name of the sound table.
    int32 NumSoundsPosted(const TCHAR* DisplayName) const;
    void SetItems(int32 NumItems);

    FArcwrightBuilder Builder;
    AKSCentralStorageSubsystem* Storage = nullptr;
    AKSBuildableSubsystem* Buildables = nullptr;
};

void ExpectLocations(const TArray<FVector>& Actual, const TArray<FVector>& Expected, double Tolerance = 1e-3);
