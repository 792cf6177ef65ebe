/*
 * Checks the module's observable contract: parameter defaults, reflected type registration, the
 * handler interface's events, and log message format. The handler tests start the game, make a
 * handler, then call events through the generated Execute_ functions, which dispatch to a script
 * override when the class has one. The logging test instead emits messages and reads them back
 * from the captured log.
 */
#include "ArcwrightLog.h"
#include "ArcwrightParameters.h"
#include "ArcwrightTestHandler.h"
#include "ArcwrightTestSession.h"
#include "CurveModeHandler.h"
#include "Engine/HitResult.h"
#include "UObject/ScriptClass.h"

class Arcwright_Types : public FArcwrightTest
{
};

TEST_F(Arcwright_Types, ParametersStartAtTheModulesDefaults)
{
    // Exact float comparison works here because 5 and 1000 have exact binary representations.
    const FArcwrightParameters Parameters;
    EXPECT_EQ(Parameters.RotationAngle, 5.0f);
    EXPECT_EQ(Parameters.SeparationDistance, 1000.0f);
    EXPECT_EQ(Parameters.NumParallelZoops, 1);
    EXPECT_EQ(Parameters.NumCircleSides, 32);
    EXPECT_FALSE(Parameters.InvertValidZoopDirections);
    EXPECT_EQ(Parameters.ForcedZoopDirection, EHologramZoopDirections::None);
    EXPECT_EQ(Parameters.BendAxis, ECurveBendAxis::Flat);
}

TEST_F(Arcwright_Types, ReflectedTypesRegisterUnderTheModulesScriptPackage)
{
    const TCHAR* const Paths[] = {
        TEXT("/Script/Arcwright.ArcwrightParameters"),      TEXT("/Script/Arcwright.ArcwrightHoloParams"),
        TEXT("/Script/Arcwright.ArcwrightAudioEventEntry"), TEXT("/Script/Arcwright.CurveModeHandler"),
        TEXT("/Script/Arcwright.ArcwrightGameInstanceModule"), TEXT("/Script/Arcwright.ArcwrightGameWorldModule"),
        TEXT("/Script/Arcwright.ECurveBendAxis"),           TEXT("/Script/Arcwright.EArcformModeSubType"),
        TEXT("/Script/Arcwright.EArcwrightHologramType"),
    };
    for (const TCHAR* const Path : Paths)
    {
        // With no class or outer given, the lookup relies on the full path and finds only objects
        // already in memory; it loads nothing. The path is streamed so a failure names the missing
        // type.
        EXPECT_NE(StaticFindObject(nullptr, nullptr, Path), nullptr) << FString(Path).ToUtf8();
    }
}

// A handler that overrides none of the events with defaults answers as the interface does.
TEST_F(Arcwright_Types, InterfaceDefaultsHoldNothingAndPlaceAtTheHitLocation)
{
    StartGame();
    UArcwrightTestHandler* const Handler = MakeHandler();
    FHitResult Hit;
    Hit.Location = FVector(1.0, 2.0, 3.0);
    // Differs from Location on purpose: returning the impact point would give (7, 8, 9) and fail
    // the check for (1, 2, 3).
    Hit.ImpactPoint = FVector(7.0, 8.0, 9.0);
    EXPECT_EQ(ICurveModeHandler::Execute_GetOverrideLocation(Handler, Hit), Hit.Location);
    EXPECT_EQ(ICurveModeHandler::Execute_GetCachedISM(Handler), nullptr);
    EXPECT_FALSE(ICurveModeHandler::Execute_ShouldOverrideHologramLocationAndRotation(Handler));
}

TEST_F(Arcwright_Types, ScriptOverridesOfTheEventsWin)
{
    StartGame();
    UClass* const ScriptHandler = CreateScriptClass(UArcwrightTestHandler::StaticClass(), TEXT("BP_TestHandler"),
                                                    CreatePackage(TEXT("/Game/ArcwrightTypesTest")));
    ASSERT_TRUE((RegisterScriptOverride<FVector(const FHitResult&)>(
        ScriptHandler, TEXT("GetOverrideLocation"),
        [](UObject*, const FHitResult&) { return FVector(4.0, 5.0, 6.0); })));
    // The empty body leaves the native counter at 0, so a nonzero count would show that the native
    // implementation ran despite the override.
    ASSERT_TRUE((RegisterScriptOverride<void()>(ScriptHandler, TEXT("OnPrimaryFire"), [](UObject*) {})));
    UArcwrightTestHandler* const Handler = MakeHandler(ScriptHandler);
    ICurveModeHandler::Execute_OnPrimaryFire(Handler);
    EXPECT_EQ(Handler->NumPrimaryFires, 0);
    // A default hit has a zero location, so (4, 5, 6) can only come from the script function.
    EXPECT_EQ(ICurveModeHandler::Execute_GetOverrideLocation(Handler, FHitResult()), FVector(4.0, 5.0, 6.0));
}

TEST_F(Arcwright_Types, MessagesLeadWithTheirOwnSourceLine)
{
    // The + 1 must point at the logging statement, so keep the two lines adjacent; the same holds
    // for NullLine.
    const uint32 Line = __LINE__ + 1;
    ARCWRIGHT_LOG(Warning, "%s and %d", TEXT("text"), 85);
    const uint32 NullLine = __LINE__ + 1;
    // The expected message quotes the argument as written, so renaming or reformatting this
    // expression changes the text to match.
    EXPECT_TRUE(ARCWRIGHT_IS_NULL(this->Session));
    const UObject* const Present = UObject::StaticClass();
    EXPECT_FALSE(ARCWRIGHT_IS_NULL(Present));

    EXPECT_EQ(Log.Count(TEXT("LogArcwright"), ELogVerbosity::Warning,
                        FString::Printf(TEXT("(%u) text and 85"), Line)),
              1);
    EXPECT_EQ(Log.Count(TEXT("LogArcwright"), ELogVerbosity::Error,
                        FString::Printf(TEXT("(%u) 'this->Session' is null"), NullLine)),
              1);
    // The single error is the one for Session, which shows that checking the non-null Present
    // logged no error.
    EXPECT_EQ(ModuleMessages(ELogVerbosity::Error).Num(), 1);
}
