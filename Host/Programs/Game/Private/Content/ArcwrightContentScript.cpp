/*
 * Plays the content side of a mod and a player using it, without any real assets. Loading builds
 * script classes, fills in their defaults and hands them to the mod loader; when the world begins
 * play, a player, build gun, recipe and hologram are spawned and a scripted mode handler is made
 * current. From then on the tick number alone drives the story: each step presses buttons, moves
 * the aim or calls module functions by name, and logs what came of it. The scripted handler serves
 * the first half, and handlers made by the module replace it for the row and the ring.
 */
#include "Content/ModContentScripts.h"

#include "Buildables/KSBuildable.h"
#include "Buildables/KSBuildableFoundation.h"
#include "Buildables/KSBuildableSubsystem.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Crafting/KSRecipe.h"
#include "Engine/GameInstance.h"
#include "Engine/HitResult.h"
#include "Engine/HostAssetRegistry.h"
#include "Engine/LocalPlayer.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Inventory/KSInventoryComponent.h"
#include "Inventory/KSItemDescriptor.h"
#include "Loader/ModLoader.h"
#include "Module/GameInstanceModule.h"
#include "Module/GameWorldModule.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerControllerBase.h"
#include "Subsystems/KSCentralStorageSubsystem.h"
#include "UObject/Package.h"
#include "UObject/PropertyByName.h"
#include "UObject/ScriptClass.h"

// The module's enumeration, which the content's scripts know by name and value.
enum class EArcformModeSubType : uint8
{
    // The number is what gets written into the module's CurrentSubType property, so it has to
    // agree with the module's own enumeration.
    Zoop = 0,
    Circle = 3,
};

namespace
{
    // The module's types are looked up by path at run time, so this code needs none of its
    // headers.
    const TCHAR* const ModuleClassPath = TEXT("/Script/Arcwright.ArcwrightGameInstanceModule");
    const TCHAR* const WorldModuleClassPath = TEXT("/Script/Arcwright.ArcwrightGameWorldModule");
    const TCHAR* const HandlerInterfacePath = TEXT("/Script/Arcwright.CurveModeHandler");
    const TCHAR* const SoundClassPath = TEXT("/Script/AkAudio.AkAudioEvent");

    // The game's sounds that the module's table names.
    const TCHAR* const SoundPaths[] = {
        TEXT("/Game/WwiseAudio/Events/Interface/BuildMenu/Play_UI_BuildGun_Zoop.Play_UI_BuildGun_Zoop"),
        TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_Snap_Zoop.Play_UI_Hologram_Snap_Zoop"),
        TEXT("/Game/WwiseAudio/Events/Interface/Boombox/Play_Boombox_UI_Play.Play_Boombox_UI_Play"),
        TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_HalfPlaced.Play_UI_Hologram_HalfPlaced"),
        TEXT("/Game/WwiseAudio/Events/Interface/Overclock/Play_UI_OverClock_Tick.Play_UI_OverClock_Tick"),
        TEXT("/Game/WwiseAudio/Events/Interface/Boombox/Play_Boombox_UI_ChangeTape.Play_Boombox_UI_ChangeTape"),
        TEXT("/Game/WwiseAudio/Events/Interface/Hologram/Play_UI_Hologram_Cancel.Play_UI_Hologram_Cancel"),
    };

    // The two aims lie 800 apart, one foundation's width, so a hologram that wrongly followed the
    // second aim would be seen to move in the log.
    const FVector FirstAim(800.0, 0.0, 0.0);
    const FVector SecondAim(1600.0, 0.0, 0.0);
    constexpr int32 NumPreviewPieces = 4;

    // The player's script, tick by tick: aim, click with the mouse, aim elsewhere, ask the cost, cancel, tap with
    // the gamepad, hold a long press, put the gun away.
    constexpr int32 AimTick = 3;
    // The gaps between steps give the game ticks in which to react, such as the three between
    // aiming and this click for moving the hologram.
    constexpr int32 ClickTick = 6;
    constexpr int32 SecondAimTick = 8;
    constexpr int32 CostTick = 12;
    constexpr int32 CancelTick = 14;
    constexpr int32 GamepadTapTick = 20;
    // The tap is released at tick 20 + 3 = 23.
    constexpr int32 TapTicks = 3;
    constexpr int32 LongPressTick = 28;
    // The release falls on tick 28 + 20 = 48, one before the Zoop steps begin. A longer press
    // would run into them.
    constexpr int32 LongPressTicks = 20;
    // Then the module's own handlers: a Zoop row with two mouse clicks, a Circle ring with one.
    constexpr int32 ZoopTick = 49;
    constexpr int32 ZoopAimTick = 50;
    constexpr int32 ZoopSecondClickTick = 52;
    constexpr int32 CircleTick = 53;
    constexpr int32 CircleClickTick = 55;
    constexpr int32 PutAwayTick = 57;
    // The second Zoop aim lies 3 * 800 = 2400 units along X from the fixed foundation.
    constexpr int32 NumZoopPieces = 3;
    // Has to match the width of the mesh bounds set in SpawnPlayer, which run from -400 to 400.
    constexpr double FoundationSize = 800.0;
    // At 2 concrete for each foundation this pays for 500, so the row and the ring do not fail for
    // lack of material.
    constexpr int32 NumItemsCarried = 1000;

    void Say(const FString& Text)
    {
        UE_LOG(LogHostContent, Display, TEXT("Arcwright: %s"), *Text);
    }

    FString Describe(const FVector& Location)
    {
        return FString::Printf(TEXT("(%.0f, %.0f, %.0f)"), Location.X, Location.Y, Location.Z);
    }
}

// The mod's content: the game-instance module with its build-gun mode and the foundation hologram as its target,
// the world module, and first a handler of its own: the player aims, clicks, cancels and taps, and the module's
// hooks route it all to the handler. Then the content picks the module's own Zoop and Circle handlers, as its
// scripts do, and the player builds a row and a ring with them.
class FArcwrightContentScript final : public IHostContentScript
{
public:
    // Prepares the classes and assets completely before LoadModContent receives them at the end.
    virtual void OnModulesLoaded() override
    {
        UClass* const ModuleClass = FindObject<UClass>(nullptr, ModuleClassPath);
        UClass* const SoundClass = FindObject<UClass>(nullptr, SoundClassPath);
        // The script stops here before loading its content. If no module is found later,
        // OnWorldBegunPlay returns early and Handler stays null, which also turns OnTick off.
        if (ModuleClass == nullptr || SoundClass == nullptr)
        {
            UE_LOG(LogHostContent, Error, TEXT("Arcwright: the class %s or %s is not loaded"), ModuleClassPath,
                   SoundClassPath);
            return;
        }
        UPackage* const Package = CreatePackage(TEXT("/Game/Arcwright"));
        CurvedBuildMode =
            CreateScriptClass(UKSBuildGunModeDescriptor::StaticClass(), TEXT("BuildGunMode_Arcwright"), Package);
        UClass* const ContentModule = CreateScriptClass(ModuleClass, TEXT("BP_ArcwrightGameInstanceModule"), Package);
        // Values written to the class default object are what new instances start with, so the
        // module needs no further setup once it is created.
        UObject* const Defaults = ContentModule->GetDefaultObject();
        SetPropertyValueByName(Defaults, TEXT("CurvedBuildMode"),
                               TSubclassOf<UKSBuildGunModeDescriptor>(CurvedBuildMode));
        SetPropertyValueByName(Defaults, TEXT("TargetHologramClasses"),
                               TArray<TSubclassOf<AKSHologram>>{AKSFoundationHologram::StaticClass()});
        // Each sound path is entered as an asset of the sound class, so a lookup by path finds an
        // entry although no sound file exists.
        for (const TCHAR* const SoundPath : SoundPaths)
        {
            FHostAssetRegistry::Get().AddAsset(FSoftObjectPath(SoundPath), SoundClass);
        }

        FModContent Content;
        Content.ModReference = TEXT("Arcwright");
        Content.GameInstanceModuleClass = ContentModule;
        Content.GameWorldModuleClass = FindObject<UClass>(nullptr, WorldModuleClassPath);
        // The mod's configuration asset: the floor-snap fix's switch, on unless the user's file turns it off.
        Content.ConfigurationDefaults = TEXT(R"({ "CurvedFoundationSnapFix": true })");
        // Comes last, because the class defaults and the sound assets should be in place before
        // the loader starts using the content.
        FModLoader::Get().LoadModContent(Content);
    }

    // The order matters: SpawnPlayer makes the hologram and the gun that the next steps use, and
    // MakeHandler comes last because a set Handler is what lets OnTick run.
    virtual void OnWorldBegunPlay(UWorld& World) override
    {
        Module = FModLoader::Get().FindGameInstanceModule(World.GetGameInstance(), TEXT("Arcwright"));
        if (Module == nullptr)
        {
            return;
        }
        SpawnPlayer(World);
        TArray<TSubclassOf<UKSBuildGunModeDescriptor>> Modes;
        // The list is logged so a run shows whether the mod's mode is offered next to the
        // hologram's default one.
        Hologram->GetSupportedBuildModes(Modes);
        FString ModeNames;
        for (const TSubclassOf<UKSBuildGunModeDescriptor>& Mode : Modes)
        {
            ModeNames += (ModeNames.IsEmpty() ? TEXT("") : TEXT(", ")) + Mode->GetName();
        }
        Say(FString::Printf(TEXT("the foundation hologram offers the modes %s"), *ModeNames));

        // The function is found by name through reflection, so renaming it in the module breaks
        // this call at run time, not at compile time.
        Module->FindFunction(TEXT("SetInstanceBuildGun"))->Invoke(Module, BuildGun);
        MakeHandler();
        Say(TEXT("the content registered the player's build gun and made its handler current"));
    }

    virtual void OnTick(UWorld& World, int32 TickNumber) override
    {
        // Handler keeps pointing to the scripted handler even after the module has replaced it as
        // current, so this tests only whether the setup was completed.
        if (Handler == nullptr)
        {
            return;
        }
        // Some labels are sums: 14 + 2 = 16, 20 + 3 = 23 and 28 + 20 = 48. When changing the
        // constants keep them distinct, as equal labels do not compile, and keep the order of the
        // steps.
        switch (TickNumber)
        {
        case AimTick:
            BuildGun->SetHitResult(Aim(FirstAim));
            break;
        case ClickTick:
            Say(FString::Printf(TEXT("the game moved the hologram to the aim at %s; the player clicks"),
                                *Describe(Hologram->GetActorLocation())));
            // Press and release in the same tick make a mouse click; the gamepad steps spread them
            // over several ticks.
            BuildGun->OnPrimaryFirePressed();
            BuildGun->OnPrimaryFireReleased();
            break;
        case SecondAimTick:
            BuildGun->SetHitResult(Aim(SecondAim));
            break;
        case CostTick:
            ReportHeldHologramAndCost();
            break;
        case CancelTick:
            BuildGun->OnSecondaryFirePressed();
            break;
        // Two ticks after the cancel, so the game has had time to move the released hologram back
        // to the aim.
        case CancelTick + 2:
            Say(FString::Printf(TEXT("after the cancel the game follows the aim again: the hologram is at %s"),
                                *Describe(Hologram->GetActorLocation())));
            break;
        case GamepadTapTick:
            // The switch precedes the press, so the press already counts as gamepad input. It
            // stays on through the long press until StartZoopRow turns it off.
            Controller->SetIsUsingGamepad(true);
            BuildGun->OnPrimaryFirePressed();
            break;
        case GamepadTapTick + TapTicks:
            BuildGun->OnPrimaryFireReleased();
            break;
        case LongPressTick:
            BuildGun->OnPrimaryFirePressed();
            break;
        case LongPressTick + LongPressTicks:
            BuildGun->OnPrimaryFireReleased();
            // NumClicks grows only in the handler's OnPrimaryFire, so a long press that was taken
            // for a click would show here as a higher number.
            Say(FString::Printf(TEXT("a press held %.2f s is neither the game's nor the mode's: the handler still "
                                     "counts %d clicks"),
                                LongPressTicks * World.GetDeltaSeconds(), NumClicks));
            break;
        case ZoopTick:
            StartZoopRow();
            break;
        case ZoopAimTick:
            // Across the floor, so the game leaves the fixed hologram where it stands.
            BuildGun->SetHitResult(AimAcross(Hologram->GetActorLocation() +
                                             FVector(FoundationSize * NumZoopPieces, 10.0, 0.0)));
            break;
        case ZoopSecondClickTick:
            FinishZoopRow();
            break;
        // Two ticks pass between choosing Circle and clicking, so the new handler can work out its
        // ring from the aim before it is built.
        case CircleTick:
            UseModuleHandler(EArcformModeSubType::Circle);
            break;
        case CircleClickTick:
            BuildCircleRing();
            break;
        case PutAwayTick:
            // The gun is put away first, since the report reads the module's current handler to
            // see whether it was let go.
            BuildGun->Unequip();
            ReportHandlerAfterPutAway();
            break;
        default:
            break;
        }
    }

private:
    // Builds what a click needs, from the bottom up: a controller with a local player, a character
    // holding the gun, a recipe with its material, then the hologram, and finally the build state
    // that ties them together.
    void SpawnPlayer(UWorld& World)
    {
        Controller = World.SpawnActor<AKSPlayerControllerBase>();
        Controller->SetPlayer(World.GetGameInstance()->CreateLocalPlayer());
        AKSCharacterPlayer* const Character = World.SpawnActor<AKSCharacterPlayer>();
        Controller->Possess(Character);
        // Gun and hologram share these parameters, so both have the character as owner and
        // instigator.
        FActorSpawnParameters Carried;
        Carried.Owner = Character;
        Carried.Instigator = Character;
        BuildGun = World.SpawnActor<AKSBuildGun>(Carried);
        Character->SetBuildGun(BuildGun);

        UPackage* const Package = CreatePackage(TEXT("/Game/Buildables"));
        UClass* const Concrete = CreateScriptClass(UKSItemDescriptor::StaticClass(), TEXT("Desc_Concrete"), Package);
        UClass* const Recipe = CreateScriptClass(UKSRecipe::StaticClass(), TEXT("Recipe_Foundation"), Package);
        // A recipe is used as a class, so its ingredients and products are set on the default
        // object and not on an instance.
        UKSRecipe* const RecipeDefaults = CastChecked<UKSRecipe>(Recipe->GetDefaultObject());
        RecipeDefaults->Ingredients = {FItemAmount(Concrete, 2)};
        RecipeDefaults->BuildableClass = AKSBuildableFoundation::StaticClass();
        RecipeDefaults->HologramClass = AKSFoundationHologram::StaticClass();
        Character->GetInventory()->AddItems(FItemAmount(Concrete, NumItemsCarried));
        // What paying from storage and building need in the world.
        World.SpawnActor<AKSCentralStorageSubsystem>();
        World.SpawnActor<AKSBuildableSubsystem>();
        Hologram = World.SpawnActor<AKSFoundationHologram>(Carried);
        // The hologram gets its instigator, recipe and modes before the build state below takes it
        // over.
        Hologram->SetConstructionInstigator(Character);
        Hologram->SetRecipe(Recipe);
        Hologram->DefaultBuildModes = {
            CreateScriptClass(UKSBuildGunModeDescriptor::StaticClass(), TEXT("BuildGunMode_Default"), Package)};
        // The build state is kept because later steps read costs and constructed buildings from
        // it.
        BuildState = CastChecked<UKSBuildGunStateBuild>(BuildGun->GetBuildState());
        BuildState->SetHologram(Hologram);
        BuildState->SetActiveRecipe(Recipe);
        // The foundation's mesh, 800 by 800, that the module's previews show.
        UStaticMesh* const Mesh = NewObject<UStaticMesh>();
        // The box spans 800 by 800 and is 100 high, with its origin at the middle of the bottom
        // face.
        Mesh->SetBounds(FBoxSphereBounds(FBox(FVector(-400.0, -400.0, 0.0), FVector(400.0, 400.0, 100.0))));
        CastChecked<AKSBuildableHologram>(Hologram)->AddBuildingMesh(Mesh, FTransform::Identity);

        // These instances stand in for the preview of the scripted handler, which hands them to
        // the module through GetCachedISM.
        Preview = NewObject<UInstancedStaticMeshComponent>(Hologram);
        for (int32 Piece = 0; Piece < NumPreviewPieces; ++Piece)
        {
            // Piece 0 sits at X 400 and piece 3 at X 1600. What matters for the cost step is that
            // there are four of them.
            Preview->AddInstance(FTransform(FVector(400.0 * (Piece + 1), 0.0, 0.0)));
        }
    }

    // The content's handler: the first click holds the hologram and starts the mode tick, as a row's first click
    // does; cancel lets it go.
    void MakeHandler()
    {
        // The class is finished before an instance is made: first the interface by which the
        // module knows a handler, then a body for each function it may call.
        UClass* const Interface = FindObject<UClass>(nullptr, HandlerInterfacePath);
        UClass* const HandlerClass = CreateScriptClass(UObject::StaticClass(), TEXT("BP_SessionModeHandler"),
                                                       CreatePackage(TEXT("/Game/Arcwright")));
        AddScriptInterface(HandlerClass, Interface);
        // The overrides capture this script object, so it has to outlive every call the module
        // makes to the handler.
        RegisterScriptOverride<void()>(HandlerClass, TEXT("OnPrimaryFire"), [this](UObject*) {
            ++NumClicks;
            // Counting starts again with each click, so a cancel reports only the ticks since the
            // last one.
            NumModeTicks = 0;
            bHolding = true;
            // Without the timer the module would not call OnTick below, and the cancel would
            // report 0 ticks.
            Module->FindFunction(TEXT("StartModeTickTimer"))->Invoke(Module);
            Say(FString::Printf(TEXT("the handler took click %d and holds the hologram at %s"), NumClicks,
                                *Describe(Hologram->GetActorLocation())));
        });
        // Only counts and remembers the step, so that the cancel can report how often and at what
        // interval the mode ticked.
        RegisterScriptOverride<void(float)>(HandlerClass, TEXT("OnTick"), [this](UObject*, float DeltaTime) {
            ++NumModeTicks;
            ModeTickSeconds = DeltaTime;
        });
        // Undoes the click: the hold ends, so the game may move the hologram again, and the timer
        // stops.
        RegisterScriptOverride<void()>(HandlerClass, TEXT("OnCancel"), [this](UObject*) {
            bHolding = false;
            Module->FindFunction(TEXT("StopModeTickTimer"))->Invoke(Module);
            Say(FString::Printf(TEXT("the handler cancelled after %d mode ticks of %.4f s and let the hologram go"),
                                NumModeTicks, ModeTickSeconds));
        });
        RegisterScriptOverride<UInstancedStaticMeshComponent*()>(HandlerClass, TEXT("GetCachedISM"),
                                                                 [this](UObject*) { return Preview; });
        // True from a click until the cancel. While it is true the hologram is meant to stay put
        // although the aim moves.
        RegisterScriptOverride<bool()>(HandlerClass, TEXT("ShouldOverrideHologramLocationAndRotation"),
                                       [this](UObject*) { return bHolding; });
        // Created with the module as its outer, then made current by writing the module's property
        // directly, without RefreshHandlers.
        Handler = NewObject<UObject>(Module, HandlerClass);
        SetPropertyValueByName(Module, TEXT("CurrentModeHandler"), Handler);
    }

    // The content picks the sub-mode and has the module make its handler, which cancels the one before.
    void UseModuleHandler(EArcformModeSubType SubType)
    {
        // The sub-type is written first, so that the refresh makes the handler that belongs to it.
        SetPropertyValueByName(Module, TEXT("CurrentSubType"), SubType);
        Module->FindFunction(TEXT("RefreshHandlers"))->Invoke(Module, false);
        // Remembers how many buildings stand at this moment; ReportBuilt counts everything after
        // this index as the work of the new handler.
        NumBuildingsBefore = BuildState->GetConstructedBuildings().Num();
    }

    void StartZoopRow()
    {
        // Ends the gamepad input that began at the tap, so the row is built with plain mouse
        // clicks.
        Controller->SetIsUsingGamepad(false);
        // A straight row: the built-in bend of 5 degrees taken back, as the player's key does.
        Module->FindFunction(TEXT("AdjustRotationAngle"))->Invoke(Module, -5.0f);
        UseModuleHandler(EArcformModeSubType::Zoop);
        // The player looks down at the foundation, which the game leaves where it stands.
        BuildGun->SetHitResult(AimAcross(Hologram->GetActorLocation()));
        Say(FString::Printf(TEXT("the content chose Zoop and the module made its %s"),
                            *DescribeHandler()));
        // The handler and the aim must both be in place by now, since this click fixes the start
        // of the row.
        ClickWithMouse();
        Say(FString::Printf(TEXT("Zoop: the first click fixes the foundation at %s"),
                            *Describe(Hologram->GetActorLocation())));
    }

    // Reports the preview first and clicks afterwards, because the click turns the preview into
    // buildings.
    void FinishZoopRow()
    {
        int32 NumZoops = 0;
        // The result is written into NumZoops through reflection, so its type must match what the
        // function returns.
        Module->FindFunction(TEXT("GetNumCurrentZoops"))->InvokeWithResult(Module, NumZoops);
        // The count includes the fixed foundation itself: a value of 4 is logged as 3 beyond it.
        Say(FString::Printf(TEXT("Zoop: the aim moved to %s; the preview shows %d foundations beyond it"),
                            *Describe(BuildGun->GetHitResult().Location), NumZoops - 1));
        ReportBuilt(TEXT("Zoop: the second click built"), true);
    }

    // A ring has many pieces, so only their number is logged and not their locations.
    void BuildCircleRing()
    {
        Say(FString::Printf(TEXT("Circle: the module made its %s; the player clicks once"),
                            *DescribeHandler()));
        ReportBuilt(TEXT("Circle: the click built the ring of"), false);
    }

    // The player clicks; then the buildings that stand since the handler was made, with their locations when they
    // are few, and what the game asked for the group at the click.
    void ReportBuilt(const TCHAR* What, bool bListLocations) const
    {
        // Read before the click, as the question is what the group costs while it is still a
        // hologram.
        const TArray<FItemAmount> Cost = BuildState->GetHologramCost();
        ClickWithMouse();
        const TArray<TObjectPtr<AKSBuildable>>& Buildings = BuildState->GetConstructedBuildings();
        FString Locations;
        // Starts at the first building made since the handler was chosen: with 4 standing before
        // and 10 now, it lists indices 4 to 9. When locations are not wanted, the condition ends
        // the loop at once.
        for (int32 Index = NumBuildingsBefore; bListLocations && Index < Buildings.Num(); ++Index)
        {
            Locations += TEXT(" ") + Describe(Buildings[Index]->GetActorLocation());
        }
        Say(FString::Printf(TEXT("%s %d foundations%s%s, for which the game asked %s"), What,
                            Buildings.Num() - NumBuildingsBefore, bListLocations ? TEXT(" at") : TEXT(""), *Locations,
                            *DescribeCost(Cost)));
    }

    void ClickWithMouse() const
    {
        BuildGun->OnPrimaryFirePressed();
        BuildGun->OnPrimaryFireReleased();
    }

    // Asks the module each time, because the module replaces and clears its handler by itself and
    // the Handler field does not follow.
    UObject* CurrentHandler() const
    {
        TObjectPtr<UObject> Current;
        GetPropertyValueByName(Module, TEXT("CurrentModeHandler"), Current);
        return Current;
    }

    // With 2 concrete for each piece, the hologram and its 4 preview pieces come to 2 * 5 = 10 if
    // all are charged, against 2 for the hologram alone.
    void ReportHeldHologramAndCost() const
    {
        const TArray<FItemAmount> Cost = BuildState->GetHologramCost();
        Say(FString::Printf(TEXT("the aim moved to %s; the held hologram stays at %s and costs %s for itself and "
                                 "its %d preview pieces, where the game asks 2"),
                            *Describe(SecondAim), *Describe(Hologram->GetActorLocation()), *DescribeCost(Cost),
                            NumPreviewPieces));
    }

    // Both outcomes are logged as plain text, so a handler left behind shows in the log without
    // stopping the run.
    void ReportHandlerAfterPutAway() const
    {
        Say(CurrentHandler() == nullptr
                ? TEXT("putting the gun away ended building, and the module let its handler go")
                : TEXT("putting the gun away left the handler current"));
    }

    FString DescribeHandler() const
    {
        const UObject* const Current = CurrentHandler();
        return Current != nullptr ? Current->GetClass()->GetName() : FString(TEXT("nothing"));
    }

    // Names only the first item, which is enough for a recipe with one ingredient; an empty cost
    // reads "nothing".
    static FString DescribeCost(const TArray<FItemAmount>& Cost)
    {
        return Cost.Num() > 0 ? FString::Printf(TEXT("%d %s"), Cost[0].Amount, *Cost[0].ItemClass->GetName())
                              : FString(TEXT("nothing"));
    }

    // A blocking hit on level ground, which the game takes as a place to move the hologram to.
    static FHitResult Aim(const FVector& Location)
    {
        FHitResult Hit(nullptr, nullptr, Location, FVector::UpVector);
        Hit.bBlockingHit = true;
        return Hit;
    }

    // The aim comes straight down onto the point without a blocking hit.
    static FHitResult AimAcross(const FVector& Location)
    {
        FHitResult Hit;
        // For a point at height 0 the trace runs from 1000 down to -1000, so the line passes
        // through the point itself.
        Hit.TraceStart = Location + FVector(0.0, 0.0, 1000.0);
        Hit.TraceEnd = Location - FVector(0.0, 0.0, 1000.0);
        Hit.Location = Location;
        return Hit;
    }

    UClass* CurvedBuildMode = nullptr;
    UGameInstanceModule* Module = nullptr;
    AKSPlayerControllerBase* Controller = nullptr;
    AKSBuildGun* BuildGun = nullptr;
    // Belongs to the gun; taken from it once in SpawnPlayer.
    UKSBuildGunStateBuild* BuildState = nullptr;
    // Number of constructed buildings when the current module handler was made.
    int32 NumBuildingsBefore = 0;
    AKSHologram* Hologram = nullptr;
    UInstancedStaticMeshComponent* Preview = nullptr;
    // The scripted handler. Null until the setup in OnWorldBegunPlay is complete.
    UObject* Handler = nullptr;
    // Set by a click and cleared by a cancel; the module reads it through
    // ShouldOverrideHologramLocationAndRotation.
    bool bHolding = false;
    // Clicks taken by the scripted handler since the start; a cancel does not reset it.
    int32 NumClicks = 0;
    int32 NumModeTicks = 0;
    // Step passed to the latest mode tick, in seconds.
    float ModeTickSeconds = 0.0f;
};

// Each call makes a separate script with its own state, owned by the caller.
TUniquePtr<IHostContentScript> MakeArcwrightContentScript()
{
    return MakeUnique<FArcwrightContentScript>();
}
