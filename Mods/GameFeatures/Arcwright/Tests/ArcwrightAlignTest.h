#pragma once

// The Align sub-mode as the player meets it: the module creates the handler for a builder who holds a
// foundation hologram with a mesh to preview, in a world with central storage and the buildable subsystem. The
// aim comes from above, so where it meets nothing it crosses the anchor's plane straight below.

#include "AlignModeHandler.h"
#include "ArcwrightGroupTest.h"

class AKSBuildableSubsystem;
class AKSCentralStorageSubsystem;
class UMaterialInterface;
class UStaticMeshComponent;

// Reads what the handler keeps to itself.
struct FAlignModeHandlerTestAccess
{
    static AKSHologram* Anchor(const UAlignModeHandler& Handler) { return Handler.CachedInitialHologram; }
    static const TArray<uint8>& ValidDirections(const UAlignModeHandler& Handler) { return Handler.ValidDirections; }
    static const TArray<FVector2D>& Positions(const UAlignModeHandler& Handler) { return Handler.SplinePositions; }
    static bool IsBridgeValid(const UAlignModeHandler& Handler) { return Handler.bSplineValid; }
    static bool IsAnchored(const UAlignModeHandler& Handler) { return Handler.bPrimaryFireClicked; }
    static TArray<UStaticMeshComponent*> DirectionIndicators(const UAlignModeHandler& Handler);
    static UStaticMeshComponent* MainIndicator(const UAlignModeHandler& Handler)
    {
        return Handler.MainHologramIndicator;
    }
    static UInstancedStaticMeshComponent* Preview(const UAlignModeHandler& Handler)
    {
        return Handler.SplinePreviewISM;
    }
    static const FArcwrightHoloParams& HoloParams(const UAlignModeHandler& Handler) { return Handler.HoloParams; }
};

class FArcwrightAlignTest : public FArcwrightGroupTest
{
public:
    // A foundation piece: along X, along Y, up.
    static constexpr double PieceDepth = 800.0;
    static constexpr double PieceWidth = 600.0;
    static constexpr double PieceHeight = 100.0;

protected:
    void SetUp() override;

    // The module's game with the builder, the handler made as content makes it, and enough items for many
    // pieces; StartGame has to be called again for other content.
    void StartAlignGame(const FArcwrightContent& Content = FArcwrightContent());
    // Makes the module's Align handler for the builder's gun.
    UAlignModeHandler* MakeAlignHandler();
    UAlignModeHandler* Handler() const;

    // From above onto that point, meeting nothing.
    void AimAt(const FVector& Point);
    // The builder's mouse click, through the build gun.
    void Click();
    void RightClick();
    // Anchors at the hologram's place, with nothing blocked and the aim still on it.
    void Anchor();
    bool IsModeTickRunning() const;
    bool IsModeTickPaused() const;
    int32 NumBuildings() const;
    void GiveItems(int32 NumPieces);

    FArcwrightBuilder Builder;
    AKSCentralStorageSubsystem* Storage = nullptr;
    AKSBuildableSubsystem* BuildableSubsystem = nullptr;
    UMaterialInterface* ActiveMaterial = nullptr;
    UMaterialInterface* InactiveMaterial = nullptr;
};
