#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

class AKSBuildGun;
class AKSHologram;
class UInstancedStaticMeshComponent;
class UKSInventoryComponent;
struct FArcwrightHoloParams;
class UWorld;

// What a handler's construct step logs, in its own words; a null text is not logged.
struct FArcwrightConstructTexts
{
    const TCHAR* NoSubsystem = nullptr;
    const TCHAR* OnDedicatedServer = nullptr;
    // Error when the local build state built nothing.
    const TCHAR* BuiltNothing = nullptr;
    // Warning after a local build that built something.
    const TCHAR* BuiltLocally = nullptr;
};

// The build steps the mode handlers share: the pieces of a group as children of the hologram, and building it.
namespace ArcwrightHandlerBuild
{
    // Finalises and constructs the group; when either fails, logs which in the handler's words and removes the
    // attempt's children, which the next attempt would otherwise build a second time.
    bool BuildGroup(AKSHologram* Hologram, TFunctionRef<bool()> Finalise, TFunctionRef<bool()> Construct,
                    const TCHAR* FinaliseFailed, const TCHAR* ConstructFailed);

    // The hologram can be built and the player can pay for the group; logs why not.
    bool CanBuildGroup(AKSHologram* Hologram, UKSInventoryComponent* Inventory, AKSBuildGun* BuildGun);

    // Where the piece that the preview's instance Index shows stands: the instance in the world with the mesh
    // offset the preview took away given back.
    FTransform GetShownPiece(const UInstancedStaticMeshComponent* ISM, int32 Index, const FArcwrightHoloParams& Params);

    // A child of Parent at the piece's place, turned as the piece, inside Parent's blueprint designer and shown;
    // null when it cannot be spawned.
    AKSHologram* SpawnPieceChild(AKSHologram* Parent, const FTransform& Piece);

    // The words of the row handlers and the Circle handler.
    inline constexpr FArcwrightConstructTexts RowConstructTexts{
        .NoSubsystem = TEXT("BuildableSubsystem is null."),
        .OnDedicatedServer = TEXT("This should not be called on a dedicated server."),
        .BuiltLocally = TEXT("Should have constructed actor by now in local scenario.")};

    // Builds the gun's hologram with its children under a new construction id: here on a standalone or listen
    // server, through the server on a client, never on a dedicated server. NetWorld gives the net mode
    // (standalone without one); the buildable subsystem comes from the gun's world.
    bool Construct(AKSBuildGun* BuildGun, AKSHologram* Hologram, const UWorld* NetWorld,
                   const FArcwrightConstructTexts& Texts);
}
