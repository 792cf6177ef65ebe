#pragma once

// The Circle sub-mode as content starts it: the builder's gun registered, the sub-mode chosen and the handler
// made by the module. The builder's hologram is a foundation with a mesh to preview the ring on; its world has
// the central storage and the register of buildings that paying and building need.

#include "ArcwrightGroupTest.h"

class AKSFoundationHologram;
class UInstancedStaticMeshComponent;

class FArcwrightCircleModeTest : public FArcwrightGroupTest
{
public:
    // Gives a builder's world what paying and building need, and the builder's hologram its mesh.
    static void Equip(FArcwrightBuilder& InBuilder, bool bBuildableSubsystem = true);
    // The sub-mode's handler as the module makes it for that gun; null when the module made none.
    static UObject* StartCircle(UArcwrightGameInstanceModule* InModule, AKSBuildGun* BuildGun);

protected:
    // The mesh runs from (-400, -300, 0) to (400, 500, 100): the preview stands 100 across and half the
    // foundation's height down from each piece.
    static const FVector MeshOffset;

    void SetUp() override;

    void StartCircleGame(ENetMode NetMode = NM_Standalone, bool bBuildableSubsystem = true);
    UObject* StartCircle() { return StartCircle(Module(), Builder.BuildGun); }

    AKSFoundationHologram* Foundation() const;
    UInstancedStaticMeshComponent* Ring() const;
    TArray<FTransform> RingTransforms() const;
    void GiveItems(int32 Amount);
    bool IsTickRunning() const;
    bool IsTickPaused() const;

    // Piece Index of a ring of NumSides pieces Width wide, in the hologram's frame: on the middle of its side,
    // half a piece inside, facing outwards.
    static FTransform ExpectedPiece(int32 Index, int32 NumSides, double Width);
    // Where the preview shows that piece for a hologram standing at Hologram.
    static FTransform ExpectedInstance(const FTransform& Piece, const FTransform& Hologram);
    static void ExpectTransform(const FTransform& Actual, const FTransform& Expected, const FString& Label);

    FArcwrightBuilder Builder;
};
