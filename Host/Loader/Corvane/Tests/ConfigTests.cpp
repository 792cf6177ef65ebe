#include "FifoCall.h"
#include "LoaderTestSession.h"
#include "ScratchFolder.h"

#include "Configuration/ConfigManager.h"
#include "Configuration/ConfigPropertyBool.h"
#include "Configuration/ConfigPropertyInteger.h"
#include "Configuration/ConfigPropertySection.h"
#include "Logging/LogSink.h"
#include "TestConfigListener.h"
#include "TestConfigRecord.h"

#include <algorithm>
#include <fstream>

namespace
{
    // The content's defaults: a section, numbers, texts, an enumeration by name and by value, arrays.
    const TCHAR* const TestDefaults = TEXT(R"({
        "Stuck": { "bCancelWhenStuck": true, "StuckSeconds": 2.0, "StuckRatio": 0.25 },
        "LimitPerTick": 3,
        "SmallCount": 200,
        "BigCount": 2000000000,
        "SpeedMultiplier": 0.1,
        "Title": "Bench",
        "Tag": "Fast",
        "Caption": "Crafting",
        "Mode": "Gentle",
        "ModeByValue": 2,
        "Steps": [1, 2, 3],
        "Names": ["a", "b"],
        "Points": [{ "X": 1, "Y": 2 }, { "X": 3, "Y": 4 }],
        "Switches": { "CurvedFoundationSnapFix": true }
    })");

    // User files address this configuration by the member name "Tester", and log messages start
    // their keys with it.
    const FConfigId TestId(TEXT("Tester"), FString());

    // A file nested Levels deep: the file's object, the sections that MemberStart leaves open, then arrays, all
    // closed again.
    std::string NestedText(const std::string& MemberStart, int Levels)
    {
        const size_t Opened = size_t(std::count(MemberStart.begin(), MemberStart.end(), '{') -
                                     std::count(MemberStart.begin(), MemberStart.end(), '}'));
        return "{ " + MemberStart + std::string(size_t(Levels) - 1 - Opened, '[') +
               std::string(size_t(Levels) - 1 - Opened, ']') + std::string(Opened, '}') + " }";
    }

    FString Repeated(const TCHAR* Text, int32 Count)
    {
        FString Result;
        for (int32 Index = 0; Index < Count; ++Index)
        {
            Result += Text;
        }
        return Result;
    }

    // Starts from a new record each time, so nothing carries over from an earlier fill and a field
    // without a configured value shows the record's own default.
    FTestConfigRecord Fill(UConfigManager& Manager)
    {
        FTestConfigRecord Record;
        Manager.FillConfigurationStruct(TestId, FDynamicStructInfo{FTestConfigRecord::StaticStruct(), &Record});
        return Record;
    }
}

class Host_Config : public FLoaderTestSession
{
protected:
    void SetUp() override
    {
        FLoaderTestSession::SetUp();
        ASSERT_TRUE(FModConfigurationRegistry::Get().RegisterConfiguration(TestId, TestDefaults));
        Manager = GEngine->CreateGameInstance()->GetSubsystem<UConfigManager>();
        ASSERT_NE(Manager, nullptr);
        ASSERT_FALSE(Scratch.Path().empty());
    }

    // A real file in the test's own temporary folder.
    FString WriteFile(const char* Name, const std::string& Text) const
    {
        const std::string Path = Scratch / Name;
        std::ofstream(Path, std::ios::binary) << Text;
        return FString::FromUtf8(Path);
    }

    UConfigManager* Manager = nullptr;
    FScratchFolder Scratch{"corvane-config"};
};

TEST_F(Host_Config, FillsANestedRecordFromDefaultsAndTheUserFile)
{
    // The file overrides only part of the defaults, and writes "stuck" in lower case to show that
    // keys match without regard to case.
    const FString File = WriteFile("fill.json", R"({
        "Tester": { "stuck": { "StuckSeconds": 4 }, "Mode": "Fast", "Points": [{ "X": 9 }], "Names": [] }
    })");
    ASSERT_TRUE(FModConfigurationRegistry::Get().LoadUserConfigurationFile(File));

    const FTestConfigRecord Record = Fill(*Manager);
    // Sections merge member by member: the file sets only StuckSeconds, so this flag and
    // StuckRatio keep their defaults.
    EXPECT_TRUE(Record.Stuck.bCancelWhenStuck);
    EXPECT_FLOAT_EQ(Record.Stuck.StuckSeconds, 4.f);
    EXPECT_DOUBLE_EQ(Record.Stuck.StuckRatio, 0.25);
    EXPECT_EQ(Record.LimitPerTick, 3);
    EXPECT_EQ(Record.SmallCount, 200);
    EXPECT_EQ(Record.BigCount, 2000000000);
    EXPECT_FLOAT_EQ(Record.SpeedMultiplier, 0.1f);
    EXPECT_EQ(Record.Title, TEXT("Bench"));
    EXPECT_EQ(Record.Tag, FName(TEXT("Fast")));
    EXPECT_EQ(Record.Caption.ToString(), TEXT("Crafting"));
    EXPECT_EQ(Record.Mode, ETestConfigMode::Fast);
    // The default is the number 2, which is the third enumerator, counted from 0.
    EXPECT_EQ(Record.ModeByValue, ETestConfigMode::Fast);
    EXPECT_EQ(Record.Steps, (TArray<int32>{1, 2, 3}));
    // An empty array in the file is a value too: it replaces the default "a" and "b".
    EXPECT_TRUE(Record.Names.IsEmpty());
    // Arrays are replaced whole, not merged by element. The file's single point leaves one
    // element, and its missing Y is the struct's 0, not the 2 of the first default point.
    ASSERT_EQ(Record.Points.Num(), 1);
    EXPECT_EQ(Record.Points[0].X, 9);
    EXPECT_EQ(Record.Points[0].Y, 0);
    EXPECT_EQ(Record.Untouched, 0);
}

TEST_F(Host_Config, RepeatedFillsFollowEveryChangeOfTheConfiguration)
{
    ASSERT_EQ(Fill(*Manager).LimitPerTick, 3);

    UConfigPropertySection* Root = Manager->GetConfigurationRootSection(TestId);
    ASSERT_NE(Root, nullptr);
    UConfigPropertyInteger* Limit = Cast<UConfigPropertyInteger>(Root->FindProperty(TEXT("LimitPerTick")));
    ASSERT_NE(Limit, nullptr);
    // Changes the property tree directly, without the registry; the next fill must read 7 and not
    // a value remembered from the first fill.
    Limit->SetValue(7);
    EXPECT_EQ(Fill(*Manager).LimitPerTick, 7);

    FModConfigurationRegistry& Registry = FModConfigurationRegistry::Get();
    // New user values also win over a value set in the tree, so 7 becomes 5.
    ASSERT_TRUE(Registry.SetUserConfiguration(TestId, TEXT(R"({ "LimitPerTick": 5, "Stuck": { "StuckSeconds": 8 } })"),
                                              TEXT("test")));
    FTestConfigRecord Record = Fill(*Manager);
    EXPECT_EQ(Record.LimitPerTick, 5);
    EXPECT_FLOAT_EQ(Record.Stuck.StuckSeconds, 8.f);

    // Another record type of the same configuration gets only its own fields.
    FTestConfigRecord_Point Point;
    Manager->FillConfigurationStruct(TestId, FDynamicStructInfo{FTestConfigRecord_Point::StaticStruct(), &Point});
    // X and Y occur in the configuration only inside Points, not at its top level, so this record
    // gets nothing.
    EXPECT_EQ(Point.X, 0);
    EXPECT_EQ(Point.Y, 0);

    // Each call replaces the earlier user values as a whole. LimitPerTick is no longer among them
    // and falls back from 5 to the default 3.
    ASSERT_TRUE(Registry.SetUserConfiguration(TestId, TEXT(R"({ "Steps": [4] })"), TEXT("test")));
    Record = Fill(*Manager);
    ASSERT_EQ(Record.Steps.Num(), 1);
    EXPECT_EQ(Record.Steps[0], 4);
    EXPECT_EQ(Record.LimitPerTick, 3);

    // New defaults of another shape rebuild the tree; the old one is collected.
    ASSERT_TRUE(Registry.SetUserConfiguration(TestId, TEXT("{}"), TEXT("test")));
    ASSERT_TRUE(Registry.RegisterConfiguration(TestId, TEXT(R"({ "SpeedMultiplier": 0.5 })")));
    // Collecting before the next fill makes a fill that still relied on the old tree's objects
    // show up here.
    CollectGarbage();
    FTestConfigRecord Given;
    // The new defaults have no LimitPerTick, so the 11 must survive; a 3 here would come from the
    // old defaults.
    Given.LimitPerTick = 11;
    Manager->FillConfigurationStruct(TestId, FDynamicStructInfo{FTestConfigRecord::StaticStruct(), &Given});
    EXPECT_FLOAT_EQ(Given.SpeedMultiplier, 0.5f);
    EXPECT_EQ(Given.LimitPerTick, 11);
    EXPECT_TRUE(Given.Steps.IsEmpty());
}

TEST_F(Host_Config, RecordStaysAsGivenWithoutConfiguration)
{
    FTestConfigRecord Record;
    Record.LimitPerTick = 5;
    FLogCapture Log;
    // Three fills must log the missing configuration once, unlike a value that does not fit, which
    // is reported at every fill.
    for (int32 Use = 0; Use < 3; ++Use)
    {
        Manager->FillConfigurationStruct(FConfigId(TEXT("Nobody"), FString()),
                                         FDynamicStructInfo{FTestConfigRecord::StaticStruct(), &Record});
    }
    EXPECT_EQ(Record.LimitPerTick, 5);
    EXPECT_EQ(Record.Stuck.StuckSeconds, 0.f);
    EXPECT_EQ(Log.CountContaining(TEXT("'Nobody' has no configuration")), 1);
    EXPECT_EQ(Manager->GetConfigurationRootSection(FConfigId(TEXT("Nobody"), FString())), nullptr);
}

TEST_F(Host_Config, ValueThatDoesNotFitItsFieldLeavesTheFieldAndNamesTheKey)
{
    const FConfigId MismatchedId(TEXT("Mismatched"), FString());
    // Defaults whose array mixes kinds are no definition at all.
    EXPECT_FALSE(
        FModConfigurationRegistry::Get().RegisterConfiguration(MismatchedId, TEXT(R"({ "Steps": [1, "x"] })")));
    // Registration accepts these defaults because they are consistent in themselves; the clash
    // with the record's field types shows only at the fill. 300 is above the 255 of a uint8,
    // "Sideways" is no enumerator, 1.5 is no whole number and 1 is no section.
    ASSERT_TRUE(FModConfigurationRegistry::Get().RegisterConfiguration(
        MismatchedId, TEXT(R"({ "SpeedMultiplier": "fast", "SmallCount": 300, "Mode": "Sideways", "Steps": [1.5],
                                "Stuck": 1, "LimitPerTick": 8 })")));
    UConfigManager* Fresh = GEngine->CreateGameInstance()->GetSubsystem<UConfigManager>();

    FTestConfigRecord Record;
    // Values other than zero tell a field that was left alone from one that was reset.
    Record.SpeedMultiplier = 1.5f;
    Record.SmallCount = 7;
    FLogCapture Log;
    Fresh->FillConfigurationStruct(MismatchedId, FDynamicStructInfo{FTestConfigRecord::StaticStruct(), &Record});

    // The one value that fits still arrives, so a misfit does not stop the rest of the fill.
    EXPECT_EQ(Record.LimitPerTick, 8);
    EXPECT_FLOAT_EQ(Record.SpeedMultiplier, 1.5f);
    EXPECT_EQ(Record.SmallCount, 7);
    EXPECT_EQ(Record.Mode, ETestConfigMode::Off);
    EXPECT_TRUE(Record.Steps.IsEmpty());
    EXPECT_FALSE(Record.Stuck.bCancelWhenStuck);
    // The quotes are part of the search text, so only the complete key matches, not a longer one
    // that begins with it.
    for (const TCHAR* Key : {TEXT("'Mismatched.SpeedMultiplier'"), TEXT("'Mismatched.SmallCount'"),
                             TEXT("'Mismatched.Mode'"), TEXT("'Mismatched.Steps'"), TEXT("'Mismatched.Stuck'")})
    {
        EXPECT_EQ(Log.CountContaining(Key), 1) << FString(Key).ToUtf8();
    }
}

TEST_F(Host_Config, NestedValueThatDoesNotFitNamesItsWholeKeyAtEveryFill)
{
    const FConfigId NestedId(TEXT("Nested"), FString());
    ASSERT_TRUE(FModConfigurationRegistry::Get().RegisterConfiguration(
        NestedId, TEXT(R"({ "Points": [{ "X": "left", "Y": 2 }], "Stuck": { "StuckSeconds": "long",
                                                                          "bCancelWhenStuck": true } })")));
    UConfigManager* Fresh = GEngine->CreateGameInstance()->GetSubsystem<UConfigManager>();

    FLogCapture Log;
    // A second fill into a new record must give the same values and report both misfits again,
    // hence the count of 2 for each message below.
    for (int32 Use = 0; Use < 2; ++Use)
    {
        FTestConfigRecord Record;
        Fresh->FillConfigurationStruct(NestedId, FDynamicStructInfo{FTestConfigRecord::StaticStruct(), &Record});
        // The misfit costs only its own field: the point is still added, with X at 0 and Y at the
        // configured 2.
        ASSERT_EQ(Record.Points.Num(), 1);
        EXPECT_EQ(Record.Points[0].X, 0);
        EXPECT_EQ(Record.Points[0].Y, 2);
        EXPECT_TRUE(Record.Stuck.bCancelWhenStuck);
        EXPECT_EQ(Record.Stuck.StuckSeconds, 0.f);
    }
    EXPECT_EQ(Log.CountContaining(TEXT("'Nested.Points[0].X' is the string \"left\", which does not fit the field X ")
                                      TEXT("of TestConfigRecord_Point")),
              2);
    EXPECT_EQ(Log.CountContaining(TEXT("'Nested.Stuck.StuckSeconds' is the string \"long\", which does not fit the ")
                                      TEXT("field StuckSeconds of TestConfigRecord_Stuck")),
              2);
}

TEST_F(Host_Config, BrokenFileNamesFileAndKeyAndLeavesTheModOnItsDefaults)
{
    struct FBrokenCase
    {
        std::string Text;
        FString Expected;
    };
    const FBrokenCase Cases[] = {
        {"{ \"Tester\": { \"LimitPerTick\": 4, }", TEXT("rejected: parse error at line 1")},
        {"[1, 2]", TEXT("rejected: expected an object with a member per mod")},
        {R"({ "Tester": 4 })", TEXT("'Tester': expected an object, got an integer")},
        {R"({ "Tester": { "LimitPerTick": 4, "Unknown": 1 } })", TEXT("'Tester.Unknown': no such setting")},
        {R"({ "Tester": { "LimitPerTick": 4, "Stuck": { "StuckSeconds": "long" } } })",
         TEXT("'Tester.Stuck.StuckSeconds': expected a number, got a string")},
        {R"({ "Tester": { "LimitPerTick": 4.5 } })",
         TEXT("'Tester.LimitPerTick': expected a whole number within 32 bits")},
        {R"({ "Tester": { "LimitPerTick": 4, "Steps": [1, true] } })",
         TEXT("'Tester.Steps[1]': expected an integer, got a bool")},
        {R"({ "Tester": { "LimitPerTick": 4, "limitpertick": 5 } })", TEXT("'Tester.limitpertick': given twice")},
        {R"({ "Tester": { "LimitPerTick": 4 }, "tester": {} })", TEXT("'tester' is given twice")},
        // Numbers beyond a double's range, in a registered member, in an unknown one and alone.
        {R"({ "Tester": { "LimitPerTick": 4, "SpeedMultiplier": 1e400 } })",
         TEXT("rejected at 'Tester.SpeedMultiplier': number overflow parsing '1e400'")},
        {R"({ "Tester": { "LimitPerTick": 4 }, "Nobody": { "X": [1, -1e400] } })",
         TEXT("rejected at 'Nobody.X[1]': number overflow parsing '-1e400'")},
        {"1e400", TEXT("rejected: number overflow parsing '1e400'")},
        // Nesting far deeper than a stack holds, in a registered member, in an unknown one and alone.
        {NestedText(R"("Tester": { "LimitPerTick": 4, "Steps": )", 100000),
         TEXT("rejected at 'Tester.Steps") + Repeated(TEXT("[0]"), 62) + TEXT("': nested deeper than 64 levels")},
        {NestedText(R"("Tester": { "LimitPerTick": 4 }, "Nobody": )", 100000), TEXT("nested deeper than 64 levels")},
        {std::string(100000, '[') + std::string(100000, ']'), TEXT("nested deeper than 64 levels")},
    };
    for (const FBrokenCase& Case : Cases)
    {
        // A good file first, so the broken one has user values to take away.
        ASSERT_TRUE(FModConfigurationRegistry::Get().SetUserConfigurationText(
            TEXT(R"({ "Tester": { "LimitPerTick": 9 } })"), TEXT("good.json")));
        ASSERT_EQ(Fill(*Manager).LimitPerTick, 9);

        const std::string Shown = Case.Text.substr(0, 100);
        const FString File = WriteFile("broken.json", Case.Text);
        FLogCapture Log;
        EXPECT_FALSE(FModConfigurationRegistry::Get().LoadUserConfigurationFile(File)) << Shown;

        FLogRecord Error;
        ASSERT_TRUE(Log.FindFirstContaining(Case.Expected, Error)) << Shown;
        EXPECT_EQ(Error.Verbosity, ELogVerbosity::Error);
        EXPECT_TRUE(Error.Message.Contains(File)) << Error.Message.ToUtf8();
        EXPECT_EQ(Fill(*Manager).LimitPerTick, 3) << Shown;
    }
}

TEST_F(Host_Config, NestingUpToTheLimitIsReadAndOneLevelMoreRefusesTheFile)
{
    const std::string Member = R"("Tester": { "LimitPerTick": 4 }, "Nobody": )";
    FLogCapture Log;
    EXPECT_TRUE(FModConfigurationRegistry::Get().LoadUserConfigurationFile(WriteFile("64.json", NestedText(Member, 64))));
    EXPECT_EQ(Fill(*Manager).LimitPerTick, 4);
    EXPECT_EQ(Log.CountContaining(TEXT("'Nobody' names no registered configuration")), 1);

    EXPECT_FALSE(FModConfigurationRegistry::Get().LoadUserConfigurationFile(WriteFile("65.json", NestedText(Member, 65))));
    EXPECT_EQ(Fill(*Manager).LimitPerTick, 3);
    EXPECT_EQ(Log.CountContaining(TEXT("65.json' rejected at 'Nobody") + Repeated(TEXT("[0]"), 63) +
                                  TEXT("': nested deeper than 64 levels; every mod runs on its defaults")),
              1);
}

TEST_F(Host_Config, AFifoNamedAsTheFileIsRefusedAtOnceAndTheModsRunOnDefaults)
{
    ASSERT_TRUE(FModConfigurationRegistry::Get().SetUserConfigurationText(TEXT(R"({ "Tester": { "LimitPerTick": 9 } })"),
                                                                          TEXT("good.json")));
    const std::string Fifo = Scratch / "fifo.json";
    ASSERT_TRUE(MakeFifo(Fifo));
    FLogCapture Log;
    bool bLoaded = true;
    EXPECT_TRUE(ReturnsWithoutTheFifosOtherEnd(
        Fifo, [&] { bLoaded = FModConfigurationRegistry::Get().LoadUserConfigurationFile(FString::FromUtf8(Fifo)); }));
    EXPECT_FALSE(bLoaded);
    EXPECT_EQ(Log.CountContaining(TEXT("fifo.json' cannot be read; every mod runs on its defaults")), 1);
    EXPECT_EQ(Fill(*Manager).LimitPerTick, 3);
}

TEST_F(Host_Config, FileMemberForAnUnknownModIsReportedAndTheRestApplies)
{
    FLogCapture Log;
    // Loading succeeds although two members match nothing. "Tester:Other" is an id of its own, so
    // the registered "Tester" does not cover it.
    EXPECT_TRUE(FModConfigurationRegistry::Get().SetUserConfigurationText(
        TEXT(R"({ "Tester": { "LimitPerTick": 6 }, "Tester:Other": {}, "Nobody": {} })"), TEXT("mods.json")));
    EXPECT_EQ(Fill(*Manager).LimitPerTick, 6);
    EXPECT_EQ(Log.CountContaining(TEXT("'Nobody' names no registered configuration")), 1);
    EXPECT_EQ(Log.CountContaining(TEXT("'Tester:Other' names no registered configuration")), 1);
}

TEST_F(Host_Config, BoolChangeReachesAFunctionBoundByNameUntilItsObjectIsGone)
{
    UConfigPropertySection* Root = Manager->GetConfigurationRootSection(TestId);
    ASSERT_NE(Root, nullptr);
    // Lower case on purpose: the defaults spell it "Switches", and the lookup ignores case.
    UConfigPropertySection* Switches = Cast<UConfigPropertySection>(Root->FindProperty(TEXT("switches")));
    ASSERT_NE(Switches, nullptr);
    UConfigPropertyBool* SnapFix = Cast<UConfigPropertyBool>(Switches->FindProperty(TEXT("CurvedFoundationSnapFix")));
    ASSERT_NE(SnapFix, nullptr);
    EXPECT_TRUE(SnapFix->Value);

    UTestConfigListener* Listener = NewObject<UTestConfigListener>();
    // AddDynamic binds through the function's reflected name, so the listener's function has to be
    // a UFUNCTION.
    SnapFix->OnPropertyValueChanged.AddDynamic(Listener, &UTestConfigListener::OnSnapFixConfigChanged);

    FModConfigurationRegistry& Registry = FModConfigurationRegistry::Get();
    const FString SwitchOff = TEXT(R"({ "Switches": { "CurvedFoundationSnapFix": false } })");
    ASSERT_TRUE(Registry.SetUserConfiguration(TestId, SwitchOff, TEXT("test")));
    // Read through the pointer fetched before the change: new user values update the existing
    // property objects in place, so bindings on them stay valid.
    EXPECT_FALSE(SnapFix->Value);
    EXPECT_EQ(Listener->NumChanges, 1);

    // The same value again, and a change elsewhere in the tree, are no change of the switch.
    ASSERT_TRUE(Registry.SetUserConfiguration(TestId, TEXT(R"({ "Switches": { "CurvedFoundationSnapFix": false },
                                                               "LimitPerTick": 1 })"), TEXT("test")));
    EXPECT_EQ(Listener->NumChanges, 1);

    // A value set from code raises the same event as one from the registry, taking the count from
    // 1 to 2.
    SnapFix->SetValue(true);
    EXPECT_EQ(Listener->NumChanges, 2);

    // The listener is gone after the collection, so its count must not be read any more. The two
    // changes that follow raise the event with the dead binding still added, and have to get
    // through without calling it.
    Listener->MarkAsGarbage();
    CollectGarbage();
    SnapFix->SetValue(false);
    // Without user values the default true comes back, replacing the false set just before.
    ASSERT_TRUE(Registry.SetUserConfiguration(TestId, TEXT("{}"), TEXT("test")));
    EXPECT_TRUE(SnapFix->Value);
}
