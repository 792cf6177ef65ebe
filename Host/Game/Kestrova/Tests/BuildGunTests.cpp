/*
 * Tests the build gun, its build state and the hologram between them, on a small game that the
 * fixture sets up anew for each test. Input follows one chain: controller, possessed character,
 * the character's gun, the gun's build state and at last the hologram. Tests push a change in at
 * one end, such as an aim or a device, and read it at the other, with a world tick between where
 * the gun needs one. The last test leaves the fixture and joins a client world to a server world,
 * to follow a call across the connection.
 */
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/Engine.h"
#include "Engine/NetConnection.h"
#include "Engine/NetDriver.h"
#include "Engine/HitResult.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSFoundationHologram.h"
#include "Equipment/KSBuildGunModeDescriptor.h"
#include "KestrovaTestSession.h"
#include "Patching/PatchPoint.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerControllerBase.h"

#include <gtest/gtest.h>

class Host_BuildGun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Controller = Session.World->SpawnActor<AKSPlayerControllerBase>();
        // The local player is given before the possession, so the controller already belongs to a
        // local player when it takes the character.
        Controller->SetPlayer(Session.GameInstance->CreateLocalPlayer());
        Character = Session.World->SpawnActor<AKSCharacterPlayer>();
        Controller->Possess(Character);
        // The instigator goes in with the spawn parameters and is therefore set before the gun
        // begins play, which happens inside SpawnActor because the world has already begun.
        FActorSpawnParameters Carried;
        Carried.Instigator = Character;
        BuildGun = Session.World->SpawnActor<AKSBuildGun>(Carried);
        Character->SetBuildGun(BuildGun);
        // CastChecked stops the test here if the gun's build state is of another class, before a
        // null pointer can spread into the tests.
        BuildState = CastChecked<UKSBuildGunStateBuild>(BuildGun->GetBuildState());
        Hologram = Session.World->SpawnActor<AKSFoundationHologram>();
        BuildState->SetHologram(Hologram);
    }

    // The flag is set by hand because giving a location does not make a hit a blocking one.
    static FHitResult BlockingHit(const FVector& Location)
    {
        FHitResult Hit(nullptr, nullptr, Location, FVector::UpVector);
        Hit.bBlockingHit = true;
        return Hit;
    }

    // The session owns the world in which the actors below live, so those plain pointers are good
    // only as long as it is.
    FKestrovaTestSession Session;
    AKSPlayerControllerBase* Controller = nullptr;
    AKSCharacterPlayer* Character = nullptr;
    AKSBuildGun* BuildGun = nullptr;
    UKSBuildGunStateBuild* BuildState = nullptr;
    AKSHologram* Hologram = nullptr;
};

TEST_F(Host_BuildGun, EveryHookedFunctionIsAPatchPoint)
{
    const TCHAR* const HookIds[] = {
        TEXT("UKSBuildGunStateBuild::EndState_Implementation"),
        TEXT("UKSBuildGunStateBuild::GetHologramCost"),
        TEXT("UKSBuildGunStateBuild::OnActiveInputChanged"),
        TEXT("UKSBuildGunStateBuild::TickState_Implementation"),
        TEXT("UKSBuildGunStateBuild::PrimaryFire_Implementation"),
        TEXT("UKSBuildGunStateBuild::PrimaryFireRelease_Implementation"),
        TEXT("UKSBuildGunStateBuild::SecondaryFire_Implementation"),
        TEXT("AKSBuildGun::Server_SetCurrentBuildGunMode"),
    };
    for (const TCHAR* const HookId : HookIds)
    {
        // EXPECT and not ASSERT, so one run reports all the ids that are missing.
        EXPECT_NE(FPatchPoint::Find(HookId), nullptr) << FString(HookId).ToUtf8();
    }
}

TEST_F(Host_BuildGun, EachTickMovesAnUnlockedHologramToTheAim)
{
    BuildGun->SetHitResult(BlockingHit(FVector(50.0, 60.0, 0.0)));
    Session.Tick(0.1f);
    EXPECT_EQ(BuildState->GetBuildGun(), BuildGun);
    EXPECT_EQ(Hologram->GetActorLocation(), FVector(50.0, 60.0, 0.0));

    // The lock has to win over a good aim: the new hit blocks at (-5, 0, 0), yet the hologram
    // stays at (50, 60, 0).
    Hologram->SetHologramLocked(true);
    BuildGun->SetHitResult(BlockingHit(FVector(-5.0, 0.0, 0.0)));
    Session.Tick(0.1f);
    EXPECT_EQ(Hologram->GetActorLocation(), FVector(50.0, 60.0, 0.0));

    // Unlocked again, but the aim now hits nothing. A default hit has its location at the origin,
    // so a hologram that followed it would jump to (0, 0, 0).
    Hologram->SetHologramLocked(false);
    BuildGun->SetHitResult(FHitResult());
    Session.Tick(0.1f);
    EXPECT_EQ(Hologram->GetActorLocation(), FVector(50.0, 60.0, 0.0));
}

TEST_F(Host_BuildGun, ResetHologramUnlocksItAndShowsItValid)
{
    // Both values are moved off what the reset should give, or the checks below would pass without
    // it doing anything.
    Hologram->SetHologramLocked(true);
    Hologram->SetPlacementMaterialState(EKSHologramMaterialState::Invalid);
    BuildState->ResetHologram();
    EXPECT_FALSE(Hologram->IsHologramLocked());
    EXPECT_EQ(Hologram->GetPlacementMaterialState(), EKSHologramMaterialState::Valid);
}

TEST_F(Host_BuildGun, PuttingTheGunAwayDropsTheHologram)
{
    BuildGun->Unequip();
    EXPECT_EQ(BuildState->GetHologram(), nullptr);
    // The pointer can still be read here, since destroying an actor only marks it and its memory
    // stays until garbage is collected.
    EXPECT_TRUE(Hologram->IsActorBeingDestroyed());
}

TEST_F(Host_BuildGun, TheControllersDeviceReachesTheBuildState)
{
    EXPECT_FALSE(Controller->GetIsUsingGamepad());
    // Switching there and back covers both directions, so a state that merely keeps its first
    // device fails one of the two checks.
    Controller->SetIsUsingGamepad(true);
    EXPECT_TRUE(Controller->GetIsUsingGamepad());
    EXPECT_EQ(BuildState->GetActiveInputDevice(), EInputDeviceType::Gamepad);
    Controller->SetIsUsingGamepad(false);
    EXPECT_EQ(BuildState->GetActiveInputDevice(), EInputDeviceType::MouseAndKeyboard);
}

TEST_F(Host_BuildGun, TheServerSwitchSetsTheGunsMode)
{
    // The fixture's world is standalone and is its own authority, so the call takes effect at once
    // and no tick is needed.
    BuildGun->Server_SetCurrentBuildGunMode(UKSBuildGunModeDescriptor::StaticClass());
    EXPECT_EQ(BuildGun->GetCurrentBuildGunMode().Get(), UKSBuildGunModeDescriptor::StaticClass());
}

// Called on a client, the switch is the client's request: the server's gun switches a tick later, the client's
// own gun only when the server replicates it.
TEST(Host_BuildGunServerSwitch, AClientsSwitchRunsOnTheServersGunATickLater)
{
    FKestrovaTestSession Session({}, {}, NM_Client);
    // The server gets a game instance of its own beside the session's, so the two worlds share the
    // engine but not a game.
    UWorld* const Server = UWorld::CreateWorld(GEngine->CreateGameInstance(), NM_DedicatedServer);
    Server->BeginPlay();
    UNetConnection* ServerConnection = nullptr;
    UNetConnection* ClientConnection = nullptr;
    ASSERT_TRUE(UNetDriver::ConnectLoopback(Session.World, Server, ServerConnection, ClientConnection));
    AKSBuildGun* const ClientGun = Session.World->SpawnActor<AKSBuildGun>();
    AKSBuildGun* const ServerGun = Server->SpawnActor<AKSBuildGun>();
    // Pairing tells the connection which server gun a call on the client's gun is meant for; the
    // two were spawned separately and have no other link.
    ASSERT_TRUE(UNetDriver::PairReplicatedObjects(ClientGun, ServerGun));

    ClientGun->Server_SetCurrentBuildGunMode(UKSBuildGunModeDescriptor::StaticClass());
    // Still null straight after the call, which shows that the request is queued and not run
    // directly on the server's object.
    EXPECT_EQ(ServerGun->GetCurrentBuildGunMode().Get(), nullptr);
    Session.Tick(0.1f);
    EXPECT_EQ(ServerGun->GetCurrentBuildGunMode().Get(), UKSBuildGunModeDescriptor::StaticClass());
    EXPECT_EQ(ClientGun->GetCurrentBuildGunMode().Get(), nullptr);
}
