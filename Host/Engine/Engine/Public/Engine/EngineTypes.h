/*
 * Holds choices as data and acts on none of them. The enums name the options, and the two rule
 * structs bundle one option each for location, rotation and scale with a flag, so a caller can
 * hand over the whole choice as one value.
 */
#pragma once

// Value types shared by actors and components: end-play reasons, network roles, attachment rules, mobility.

#include "CoreTypes.h"

namespace EEndPlayReason
{
    // A plain enum inside a namespace: values read as EEndPlayReason::Quit, yet still convert to
    // int32 without a cast.
    enum Type : int32
    {
        Destroyed = 0,
        LevelTransition = 1,
        EndPlayInEditor = 2,
        RemovedFromWorld = 3,
        Quit = 4,
    };
}

// ROLE_MAX follows the last role, so it is 4, the number of roles and not a role itself.
enum ENetRole : uint8
{
    ROLE_None = 0,
    ROLE_SimulatedProxy = 1,
    ROLE_AutonomousProxy = 2,
    ROLE_Authority = 3,
    ROLE_MAX,
};

enum class ETeleportType : uint8
{
    None,
    TeleportPhysics,
    ResetPhysics,
};

// What a primitive takes part in; stored only, as nothing here collides.
namespace ECollisionEnabled
{
    // The numbers combine as bits: QueryOnly (1) | PhysicsOnly (2) gives QueryAndPhysics (3), so
    // renumbering would break that.
    enum Type : uint8
    {
        NoCollision = 0,
        QueryOnly = 1,
        PhysicsOnly = 2,
        QueryAndPhysics = 3,
    };
}

namespace EComponentMobility
{
    enum Type : uint8
    {
        Static = 0,
        Stationary = 1,
        Movable = 2,
    };
}

enum class EAttachmentRule : uint8
{
    KeepRelative,
    KeepWorld,
    SnapToTarget,
};

// There is no default constructor, so a caller must state its rules.
struct ENGINE_API FAttachmentTransformRules
{
    static const FAttachmentTransformRules KeepRelativeTransform;
    static const FAttachmentTransformRules KeepWorldTransform;
    static const FAttachmentTransformRules SnapToTargetNotIncludingScale;
    static const FAttachmentTransformRules SnapToTargetIncludingScale;

    FAttachmentTransformRules(EAttachmentRule InRule, bool bInWeldSimulatedBodies)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }

    // Allows mixed rules, such as snapping location and rotation while scale keeps its world
    // value.
    FAttachmentTransformRules(EAttachmentRule InLocationRule, EAttachmentRule InRotationRule,
                              EAttachmentRule InScaleRule, bool bInWeldSimulatedBodies)
        : LocationRule(InLocationRule), RotationRule(InRotationRule), ScaleRule(InScaleRule),
          bWeldSimulatedBodies(bInWeldSimulatedBodies)
    {
    }

    EAttachmentRule LocationRule;
    EAttachmentRule RotationRule;
    EAttachmentRule ScaleRule;
    bool bWeldSimulatedBodies;
};

enum class EDetachmentRule : uint8
{
    KeepRelative,
    KeepWorld,
};

struct ENGINE_API FDetachmentTransformRules
{
    static const FDetachmentTransformRules KeepRelativeTransform;
    static const FDetachmentTransformRules KeepWorldTransform;

    // One rule fills all three parts; to mix them, assign the fields afterwards.
    FDetachmentTransformRules(EDetachmentRule InRule, bool bInCallModify)
        : LocationRule(InRule), RotationRule(InRule), ScaleRule(InRule), bCallModify(bInCallModify)
    {
    }

    EDetachmentRule LocationRule;
    EDetachmentRule RotationRule;
    EDetachmentRule ScaleRule;
    bool bCallModify;
};

// Undefined is zero, so a value-initialised variable names no method.
enum class ESpawnActorCollisionHandlingMethod : uint8
{
    Undefined,
    AlwaysSpawn,
    AdjustIfPossibleButAlwaysSpawn,
    AdjustIfPossibleButDontSpawnIfColliding,
    DontSpawnIfColliding,
};
