/*
 * Tests the Tandemor module inside a real test session: its loading and hook, its reflected
 * records, and how link limits change. The fixture starts a session whose content has the loader
 * spawn the subsystem, so a limit can be raised in two ways, at a building's begin-play or by the
 * pass that follows a changed minimum. Tests choose between them by the order in which they build
 * and set options. SetLinks and GetLinks write and read the limits as plain arrays for comparison.
 */
#include "Buildables/KSBuildableFactory.h"
#include "Buildables/KSBuildablePowerPole.h"
#include "Buildables/KSBuildablePowerStorage.h"
#include "KestrovaTestSession.h"
#include "Modules/ModuleManager.h"
#include "Patching/PatchPoint.h"
#include "Power/KSPowerConnectionComponent.h"
#include "SessionSettings/SessionSettingsManager.h"
#include "Subsystem/ModSubsystem.h"
#include "Loader/ModLoader.h"
#include "ReflectedNames.h"
#include "TandemorSubsystem.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
    // The keys are spelled out again instead of taken from the rule class, so a changed key there
    // makes these tests fail.
    const TCHAR* const MinKey = TEXT("Tandemor.MinConnections");
    const TCHAR* const IgnorePolesKey = TEXT("Tandemor.IgnorePowerPolesBool");

    // The mod's content: it has the loader spawn the subsystem.
    FModContent TandemorContent()
    {
        FModContent Content;
        Content.ModReference = TEXT("Tandemor");
        Content.ModSubsystemClasses.Add(ATandemorSubsystem::StaticClass());
        return Content;
    }

    class Tandemor_PowerLinks : public ::testing::Test
    {
    protected:
        // GoogleTest makes a new fixture object for each test, so no option or building carries
        // over from one test to the next.
        FKestrovaTestSession Session{{TEXT("Tandemor")}, {TandemorContent()}};

        USessionSettingsManager& Settings() const { return *Session.World->GetSubsystem<USessionSettingsManager>(); }

        // A building whose connections start at these limits when its begin-play runs.
        template <class T>
        T* Build(const TArray<int32>& Links) const
        {
            // The limits are set in the spawn callback because the hook has already run by the
            // time Spawn returns.
            return Session.Spawn<T>([&Links](T& Building) { SetLinks(Building, Links); });
        }

        static void SetLinks(AActor& Building, const TArray<int32>& Links)
        {
            TArray<UKSPowerConnectionComponent*> Connections;
            Building.GetComponents(Connections);
            // Connections the building already has are used first and only the shortfall is added.
            // Any beyond the length of Links keep their limits and still show up in GetLinks.
            while (Connections.Num() < Links.Num())
            {
                Connections.Add(NewObject<UKSPowerConnectionComponent>(&Building));
            }
            for (int32 Index = 0; Index < Links.Num(); ++Index)
            {
                Connections[Index]->MaxNumConnectionLinks = Links[Index];
            }
        }

        static TArray<int32> GetLinks(const AActor* Building)
        {
            TArray<UKSPowerConnectionComponent*> Connections;
            Building->GetComponents(Connections);
            TArray<int32> Links;
            // The limits come in the order of GetComponents, and the array comparisons in the
            // tests depend on it.
            for (const UKSPowerConnectionComponent* Connection : Connections)
            {
                Links.Add(Connection->MaxNumConnectionLinks);
            }
            return Links;
        }
    };

    // Before and After match by index, one entry for each connection.
    struct FMinimumCase
    {
        float Minimum;
        TArray<int32> Before;
        TArray<int32> After;
    };
}

TEST(Tandemor_Module, LoadsAsAGameModuleThatHooksBuildingBeginPlay)
{
    FKestrovaTestSession Session({TEXT("Tandemor")});
    IModuleInterface* const Module = FModuleManager::Get().GetModule(TEXT("Tandemor"));
    ASSERT_NE(Module, nullptr);
    EXPECT_TRUE(Module->IsGameModule());
    // A patched begin-play shows that StartupModule ran and installed its hook.
    EXPECT_TRUE(FPatchPoint::Find(TEXT("AKSBuildable::BeginPlay"))->IsPatched());
}

// The records the mod's configuration assets bind to by name.
TEST(Tandemor_Module, RegistersTheConfigurationRecords)
{
    FKestrovaTestSession Session({TEXT("Tandemor")});
    struct FRecordCase
    {
        const TCHAR* Path;
        TArray<FString> Fields;
    };
    const FRecordCase Records[] = {
        {TEXT("/Script/Tandemor.TDM_ConfigurationStruct"),
         {TEXT("ModesEnum"), TEXT("MinSection"), TEXT("GlobalSection"), TEXT("AddSection"), TEXT("GlobalSetToInt"),
          TEXT("IgnorePowerPolesBool")}},
        {TEXT("/Script/Tandemor.TDM_ConfigurationStruct_MinSection"), {TEXT("MinLessThanInt"), TEXT("MinSetToInt")}},
        {TEXT("/Script/Tandemor.TDM_ConfigurationStruct_GlobalSection"), {TEXT("GlobalSetToIntOld")}},
        {TEXT("/Script/Tandemor.TDM_ConfigurationStruct_AddSection"), {TEXT("AddDefaultInt")}},
    };
    for (const FRecordCase& Record : Records)
    {
        // Arrays compare element by element, so this checks the order of the fields as well as
        // their names.
        EXPECT_EQ(GetReflectedFieldNames(Record.Path), Record.Fields) << FString(Record.Path).ToUtf8();
    }
}

TEST_F(Tandemor_PowerLinks, BeginPlayRaisesEveryConnectionBelowTheTruncatedMinimum)
{
    const float Infinity = std::numeric_limits<float>::infinity();
    // 7.9 truncates to 7, so 3 rises to 7 while 10 stays. -3.5 becomes -3, which is below both
    // limits, so neither changes; negative infinity becomes the lowest int32 with the same result.
    const FMinimumCase Cases[] = {
        {7.9f, {3, 10}, {7, 10}},
        {7.0f, {7}, {7}},
        {0.f, {0, 2}, {0, 2}},
        {-3.5f, {0, 1}, {0, 1}},
        // Values no int32 holds saturate, and not-a-number counts as 0.
        {1e20f, {1}, {2147483647}},
        {Infinity, {1}, {2147483647}},
        {-Infinity, {0}, {0}},
        {std::numeric_limits<float>::quiet_NaN(), {0, 2}, {0, 2}},
    };
    for (const FMinimumCase& Case : Cases)
    {
        Settings().SetFloatOptionValue(MinKey, Case.Minimum);
        // Each case builds its factory after the minimum is set, so begin-play does the raising.
        // Factories of earlier cases stay in the world but are not looked at again.
        EXPECT_EQ(GetLinks(Build<AKSBuildableFactory>(Case.Before)), Case.After) << "minimum " << Case.Minimum;
    }
}

TEST_F(Tandemor_PowerLinks, BuildingWithoutConnectionsIsLeftAlone)
{
    Settings().SetFloatOptionValue(MinKey, 5.f);
    const AKSBuildable* const Foundation = Session.Spawn<AKSBuildable>();
    EXPECT_TRUE(GetLinks(Foundation).IsEmpty());
    // Shows that begin-play ran to its end with no connection to work on.
    EXPECT_TRUE(Foundation->HasActorBegunPlay());
}

// Three buildings with the pole first, in the middle or last: the pass raises the others and leaves the pole.
TEST_F(Tandemor_PowerLinks, IgnoredPolesKeepTheirLimitWhereverTheyComeInThePass)
{
    Settings().SetBoolOptionValue(IgnorePolesKey, true);
    for (int32 PolePosition = 0; PolePosition < 3; ++PolePosition)
    {
        TArray<AActor*> Buildings;
        for (int32 Index = 0; Index < 3; ++Index)
        {
            // The two branches have different pointer types, so one is cast to the common base to
            // give the conditional a single type.
            Buildings.Add(Index == PolePosition ? static_cast<AActor*>(Build<AKSBuildablePowerPole>({4}))
                                                : Build<AKSBuildableFactory>({1}));
        }
        // Set after building, and higher each round (10, 11, 12), so the option really changes and
        // the pass has to do the raising. In the second round new factories get 10 at begin-play
        // and only the pass brings them to 11.
        Settings().SetFloatOptionValue(MinKey, float(10 + PolePosition));
        for (int32 Index = 0; Index < 3; ++Index)
        {
            const int32 Expected = Index == PolePosition ? 4 : 10 + PolePosition;
            EXPECT_EQ(GetLinks(Buildings[Index]), TArray<int32>{Expected}) << "pole at " << PolePosition;
        }
        // Clears the world so that the next round's pass walks over its own three buildings.
        for (AActor* Building : Buildings)
        {
            Building->Destroy();
        }
    }
}

TEST_F(Tandemor_PowerLinks, PolesAreRaisedAtBeginPlayUnlessIgnored)
{
    Settings().SetFloatOptionValue(MinKey, 6.f);
    EXPECT_EQ(GetLinks(Build<AKSBuildablePowerPole>({4})), TArray<int32>{6});
    // Read at the begin-play of the next pole, which therefore keeps its 4 where the one before
    // rose to 6.
    Settings().SetBoolOptionValue(IgnorePolesKey, true);
    EXPECT_EQ(GetLinks(Build<AKSBuildablePowerPole>({4})), TArray<int32>{4});
    // A subclass of a building that is not a pole is raised all the same.
    EXPECT_EQ(GetLinks(Build<AKSBuildablePowerStorage>({1})), TArray<int32>{6});
}

TEST_F(Tandemor_PowerLinks, OnlyAChangedMinimumReachesBuiltBuildingsAndNothingIsLowered)
{
    // Set before the pole is built, so that neither its begin-play nor the first pass touches its
    // limit.
    Settings().SetBoolOptionValue(IgnorePolesKey, true);
    AKSBuildablePowerPole* const Pole = Build<AKSBuildablePowerPole>({4});
    AKSBuildableFactory* const Factory = Build<AKSBuildableFactory>({1});
    Settings().SetFloatOptionValue(MinKey, 8.f);
    EXPECT_EQ(GetLinks(Pole), TArray<int32>{4});
    EXPECT_EQ(GetLinks(Factory), TArray<int32>{8});

    // The ignore setting alone applies nothing until a begin-play or a change of the minimum.
    Settings().SetBoolOptionValue(IgnorePolesKey, false);
    EXPECT_EQ(GetLinks(Pole), TArray<int32>{4});

    // This pass no longer ignores poles, but 4 and 8 are both above 2, so nothing moves.
    Settings().SetFloatOptionValue(MinKey, 2.f);
    EXPECT_EQ(GetLinks(Pole), TArray<int32>{4});
    EXPECT_EQ(GetLinks(Factory), TArray<int32>{8});

    // Now the minimum is above the pole's 4, so the pole rises to 5 while the factory stays at 8.
    Settings().SetFloatOptionValue(MinKey, 5.f);
    EXPECT_EQ(GetLinks(Pole), TArray<int32>{5});

    // Built after the change: gets the minimum now in force.
    EXPECT_EQ(GetLinks(Build<AKSBuildableFactory>({1})), TArray<int32>{5});
}

TEST(Tandemor_Subsystem, LoaderSpawnsItInClientWorldsToo)
{
    EXPECT_EQ(GetDefault<ATandemorSubsystem>()->ReplicationPolicy, ESubsystemReplicationPolicy::SpawnLocal);
    // Starts the world as a network client, where the loader must still spawn exactly one
    // subsystem.
    FKestrovaTestSession Session({TEXT("Tandemor")}, {TandemorContent()}, NM_Client);
    EXPECT_EQ(FModLoader::Get().GetModSubsystems(Session.World).Num(), 1);
}

// Without the loader's session settings manager neither begin-play, nor Init, nor the pass changes anything.
// Every world here has one, so the building and the subsystem live outside any world.
TEST_F(Tandemor_PowerLinks, NothingChangesWithoutTheManager)
{
    // The session's own world holds a minimum of 9, so a rule that reached the stray building by
    // mistake would turn its 1 into 9.
    Settings().SetFloatOptionValue(MinKey, 9.f);
    AKSBuildableFactory* const Stray = NewObject<AKSBuildableFactory>(GetTransientOuter());
    SetLinks(*Stray, {1});
    // Called directly, as no world is there to start play; the hook still runs and finds no
    // manager.
    Stray->BeginPlay();
    EXPECT_EQ(GetLinks(Stray), TArray<int32>{1});

    ATandemorSubsystem* const Subsystem = NewObject<ATandemorSubsystem>(GetTransientOuter());
    Subsystem->Init();
    // Init subscribed to nothing, so the handler is called by hand; the 12 it is given must have
    // no effect either.
    Subsystem->OnSessionSettingUpdated(MinKey, FVariant(12.f));
    EXPECT_EQ(GetLinks(Stray), TArray<int32>{1});
}
