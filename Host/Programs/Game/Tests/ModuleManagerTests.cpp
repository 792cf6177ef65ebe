/*
 * Checks how the module manager loads, starts, hands out and stops modules. Probe modules linked
 * into this program write their life-cycle calls into one shared event list, which the tests
 * compare with the exact sequence they expect; SampleModule is mapped from a library file instead.
 * The manager is one object shared by all the tests, so the fixture shuts modules down before and
 * after each test and starts each with an empty list.
 */
#include "Logging/LogSink.h"
#include "Modules/ModuleManager.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{
    // What the probe modules and the type hook saw, in order.
    TArray<FString>& Events()
    {
        // Built on first use, so recording does not depend on the order in which file-scope
        // objects are initialised.
        static TArray<FString> Recorded;
        return Recorded;
    }

    void Record(const TCHAR* InWhat, const TCHAR* InModule)
    {
        Events().Add(FString::Printf(TEXT("%s %s"), InWhat, InModule));
    }

    // One class serves all the probes: the tag supplies the name, what happens at startup and the
    // answer on automatic shutdown. A tag inherits the defaults of FProbeTag and hides the ones it
    // changes, which works because TProbeModule looks members up through TTag.
    template <typename TTag>
    class TProbeModule : public IModuleInterface
    {
    public:
        virtual void StartupModule() override
        {
            // Recorded before OnStartup runs, so a module loaded from in there comes later in the
            // list: "start ProbeDependent", then "start ProbeFirst".
            Record(TEXT("start"), TTag::Name);
            TTag::OnStartup();
        }

        // The tests expect this call from ShutdownModules only; after UnloadModule they expect
        // "stop" with no "pre-unload" before it.
        virtual void PreUnloadCallback() override { Record(TEXT("pre-unload"), TTag::Name); }
        virtual void ShutdownModule() override { Record(TEXT("stop"), TTag::Name); }
        virtual bool SupportsAutomaticShutdown() override { return TTag::bAutomaticShutdown; }
    };

    struct FProbeTag
    {
        static constexpr bool bAutomaticShutdown = true;
        static void OnStartup() {}
    };

    struct FFirstTag : FProbeTag
    {
        static constexpr const TCHAR* Name = TEXT("ProbeFirst");
    };

    struct FSecondTag : FProbeTag
    {
        static constexpr const TCHAR* Name = TEXT("ProbeSecond");
    };

    struct FThirdTag : FProbeTag
    {
        static constexpr const TCHAR* Name = TEXT("ProbeThird");
    };

    // Needs ProbeFirst and loads it while starting, as a module loads what it builds on.
    struct FDependentTag : FProbeTag
    {
        static constexpr const TCHAR* Name = TEXT("ProbeDependent");
        static void OnStartup() { FModuleManager::Get().LoadModule(FName(TEXT("ProbeFirst"))); }
    };

    // Gives up while starting.
    struct FQuitterTag : FProbeTag
    {
        static constexpr const TCHAR* Name = TEXT("ProbeQuitter");
        // Runs inside the module's own StartupModule, with LoadModule still on the stack.
        // StartupModule touches no member after this returns, which matters if the unload has
        // destroyed the object.
        static void OnStartup() { FModuleManager::Get().UnloadModule(FName(TEXT("ProbeQuitter"))); }
    };

    struct FResidentTag : FProbeTag
    {
        static constexpr const TCHAR* Name = TEXT("ProbeResident");
        // Hides the true inherited from FProbeTag, so ShutdownModules is told to leave this module
        // alone.
        static constexpr bool bAutomaticShutdown = false;
    };

    using FFirstModule = TProbeModule<FFirstTag>;
    using FSecondModule = TProbeModule<FSecondTag>;
    using FThirdModule = TProbeModule<FThirdTag>;
    using FDependentModule = TProbeModule<FDependentTag>;
    using FQuitterModule = TProbeModule<FQuitterTag>;
    using FResidentModule = TProbeModule<FResidentTag>;
}

// Linked into this program, so registered before main and never mapped from a file.
IMPLEMENT_MODULE(FFirstModule, ProbeFirst)
IMPLEMENT_MODULE(FSecondModule, ProbeSecond)
IMPLEMENT_MODULE(FThirdModule, ProbeThird)
IMPLEMENT_MODULE(FDependentModule, ProbeDependent)
IMPLEMENT_MODULE(FQuitterModule, ProbeQuitter)
IMPLEMENT_MODULE(FResidentModule, ProbeResident)

namespace
{
    // Gives the literals the same array type as Events(), so one EXPECT_EQ checks number, order
    // and text together.
    TArray<FString> MakeEvents(std::initializer_list<const TCHAR*> InEvents)
    {
        TArray<FString> Made;
        for (const TCHAR* Event : InEvents)
        {
            Made.Add(FString(Event));
        }
        return Made;
    }

    class Host_ModuleManager : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            FModuleManager::Get().ShutdownModules();
            // Emptied after the shutdown, because stopping leftover modules records events of its
            // own.
            Events().Empty();
        }

        void TearDown() override
        {
            // ProbeResident would survive this call, so a test that loads it has to unload it by
            // name.
            FModuleManager::Get().ShutdownModules();
        }
    };
}

TEST_F(Host_ModuleManager, LoadsAModuleLibraryByNameAndStartsItOnce)
{
    // This program does not link the sample module: its library is found by name and mapped.
    FLogCapture Capture;
    FModuleManager& Manager = FModuleManager::Get();
    const FName Name(TEXT("SampleModule"));
    const FName Category(TEXT("LogSampleModule"));
    IModuleInterface* const Module = Manager.LoadModule(Name);
    ASSERT_NE(Module, nullptr);
    EXPECT_TRUE(Manager.IsModuleLoaded(Name));
    EXPECT_EQ(Manager.LoadModule(Name), Module);
    // The count covers both LoadModule calls: the second returned the running module without
    // starting it again.
    EXPECT_EQ(Capture.Count(Category, ELogVerbosity::Display, TEXT("Sample module started.")), 1);

    Manager.ShutdownModules();
    EXPECT_FALSE(Manager.IsModuleLoaded(Name));
    EXPECT_EQ(Capture.Count(Category, ELogVerbosity::Display, TEXT("Sample module stopped.")), 1);
}

TEST_F(Host_ModuleManager, ModuleThatCannotBeLoadedGivesNullAndSaysWhy)
{
    struct FMissingCase
    {
        const TCHAR* Name;
        const TCHAR* Reason;
    };
    // Three kinds of failure: no library file, a library that is found but registers nothing under
    // the name, and a name refused as such. A space is enough for the last kind.
    const FMissingCase Cases[] = {
        {TEXT("NoSuchModule"), TEXT("/libNoSuchModule.so: cannot open")},
        {TEXT("HostTestUnregistered"), TEXT("/libHostTestUnregistered.so' registers no module of that name")},
        // Names come from command lines and scripts; none may point outside the module directory.
        {TEXT("../Binaries/SampleModule"), TEXT("not a module name")},
        {TEXT("/tmp/SampleModule"), TEXT("not a module name")},
        {TEXT("Sample Module"), TEXT("not a module name")},
    };
    for (const FMissingCase& Case : Cases)
    {
        // A new capture for each case, so a line logged for an earlier name cannot satisfy this
        // one.
        FLogCapture Capture;
        const FName Name(Case.Name);
        const std::string Label = FString(Case.Name).ToUtf8();
        EXPECT_EQ(FModuleManager::Get().LoadModule(Name), nullptr) << Label;
        EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(Name)) << Label;

        FLogRecord Line;
        ASSERT_TRUE(Capture.FindFirstContaining(FString::Printf(TEXT("Unable to load module '%s'"), Case.Name), Line))
            << Label;
        EXPECT_EQ(Line.Category, FName(TEXT("LogModuleManager")));
        EXPECT_EQ(Line.Verbosity, ELogVerbosity::Error);
        EXPECT_TRUE(Line.Message.Contains(Case.Reason, ESearchCase::CaseSensitive)) << Line.Message.ToUtf8();
    }
}

TEST_F(Host_ModuleManager, ShutdownStopsModulesLastLoadedFirst)
{
    FModuleManager& Manager = FModuleManager::Get();
    // This order matches neither the alphabet nor the IMPLEMENT_MODULE lines, so a shutdown that
    // went by either would fail the check.
    for (const TCHAR* Name : {TEXT("ProbeSecond"), TEXT("ProbeThird"), TEXT("ProbeFirst")})
    {
        ASSERT_NE(Manager.LoadModule(FName(Name)), nullptr) << FString(Name).ToUtf8();
    }
    Manager.ShutdownModules();

    // Shutdown makes two passes, each last loaded first: every module gets its pre-unload call
    // while all of them are still running, and only then does the first one stop.
    EXPECT_EQ(Events(), MakeEvents({TEXT("start ProbeSecond"), TEXT("start ProbeThird"), TEXT("start ProbeFirst"),
                                    TEXT("pre-unload ProbeFirst"), TEXT("pre-unload ProbeThird"),
                                    TEXT("pre-unload ProbeSecond"), TEXT("stop ProbeFirst"), TEXT("stop ProbeThird"),
                                    TEXT("stop ProbeSecond")}));
    EXPECT_TRUE(Manager.GetLoadedModuleNames().IsEmpty());
}

TEST_F(Host_ModuleManager, ModuleLoadedDuringAnothersStartupStopsAfterIt)
{
    FModuleManager& Manager = FModuleManager::Get();
    ASSERT_NE(Manager.LoadModule(FName(TEXT("ProbeDependent"))), nullptr);

    // ProbeDependent begins loading first, but ProbeFirst finishes starting first, and the list
    // follows the finish. Stopping in reverse therefore keeps ProbeFirst running until the module
    // that needs it has stopped.
    const TArray<FName> Expected = {FName(TEXT("ProbeFirst")), FName(TEXT("ProbeDependent"))};
    EXPECT_EQ(Manager.GetLoadedModuleNames(), Expected);

    Events().Empty();
    Manager.ShutdownModules();
    EXPECT_EQ(Events(), MakeEvents({TEXT("pre-unload ProbeDependent"), TEXT("pre-unload ProbeFirst"),
                                    TEXT("stop ProbeDependent"), TEXT("stop ProbeFirst")}));
}

TEST_F(Host_ModuleManager, SecondLoadGivesTheSameObjectAndUnloadMakesRoomForAFreshOne)
{
    FModuleManager& Manager = FModuleManager::Get();
    const FName Name(TEXT("ProbeFirst"));
    IModuleInterface* const First = Manager.LoadModule(Name);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(Manager.LoadModule(Name), First);
    EXPECT_EQ(&FModuleManager::GetModuleChecked<FFirstModule>(Name), First);
    EXPECT_EQ(Events(), MakeEvents({TEXT("start ProbeFirst")}));

    EXPECT_TRUE(Manager.UnloadModule(Name));
    EXPECT_FALSE(Manager.IsModuleLoaded(Name));
    EXPECT_EQ(Manager.GetModule(Name), nullptr);
    // Unloading a module that is no longer loaded is answered with false.
    EXPECT_FALSE(Manager.UnloadModule(Name));

    // The address is not compared with First, since a new object may be given the old one's
    // memory. The second "start" in the list is what shows that a fresh module was made.
    EXPECT_NE(FModuleManager::LoadModulePtr<FFirstModule>(Name), nullptr);
    EXPECT_EQ(Events(), MakeEvents({TEXT("start ProbeFirst"), TEXT("stop ProbeFirst"), TEXT("start ProbeFirst")}));
}

TEST_F(Host_ModuleManager, ModuleThatUnloadsItselfWhileStartingIsNotHandedOut)
{
    const FName Name(TEXT("ProbeQuitter"));
    // The startup did run, as the events show, but the caller gets null instead of a pointer to a
    // module already gone.
    EXPECT_EQ(FModuleManager::Get().LoadModule(Name), nullptr);
    EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(Name));
    EXPECT_EQ(Events(), MakeEvents({TEXT("start ProbeQuitter"), TEXT("stop ProbeQuitter")}));
}

TEST_F(Host_ModuleManager, TypeRegistrationHookRunsBeforeEachModuleStarts)
{
    FModuleManager& Manager = FModuleManager::Get();
    const FDelegateHandle Hook = Manager.OnProcessLoadedObjectsCallback().AddLambda(
        [](FName InModuleName) { Record(TEXT("types"), *InModuleName.ToString()); });

    // One module linked in, one mapped from its file, one that never comes.
    Manager.LoadModule(FName(TEXT("ProbeFirst")));
    Manager.LoadModule(FName(TEXT("SampleModule")));
    Manager.LoadModule(FName(TEXT("NoSuchModule")));
    Manager.LoadModule(FName(TEXT("ProbeFirst")));
    // The manager outlives this test, so a hook left behind would write "types" entries into the
    // lists of later tests.
    Manager.OnProcessLoadedObjectsCallback().Remove(Hook);

    // SampleModule has no "start" entry because it is not a probe and records nothing itself. The
    // module that is not found and the second load of ProbeFirst do not fire the hook.
    EXPECT_EQ(Events(), MakeEvents({TEXT("types ProbeFirst"), TEXT("start ProbeFirst"), TEXT("types SampleModule")}));
}

TEST_F(Host_ModuleManager, ModuleThatDeclinesAutomaticShutdownStaysUntilUnloaded)
{
    FModuleManager& Manager = FModuleManager::Get();
    const FName Name(TEXT("ProbeResident"));
    ASSERT_NE(Manager.LoadModule(Name), nullptr);
    Manager.ShutdownModules();
    EXPECT_TRUE(Manager.IsModuleLoaded(Name));

    EXPECT_TRUE(Manager.UnloadModule(Name));
    // No "pre-unload ProbeResident" is expected: shutdown passes over a module that declines,
    // without even that call.
    EXPECT_EQ(Events(), MakeEvents({TEXT("start ProbeResident"), TEXT("stop ProbeResident")}));
}

TEST_F(Host_ModuleManager, ModuleDirectoryDefaultsToTheFolderOfCore)
{
    // The program sits beside the libraries it was built with.
    std::string Program = VELMORA_GAME_PATH;
    // Cuts at the last slash and drops it: "/a/b/Game" has it at index 4, which leaves "/a/b".
    const std::string Binaries = Program.substr(0, Program.rfind('/'));

    const char* const FromEnvironment = std::getenv("KESTROVA_BINARIES");
    // Copied before the variable changes, because the pointer from getenv may no longer be valid
    // after setenv or unsetenv.
    const std::string Saved = FromEnvironment != nullptr ? FromEnvironment : "";
    unsetenv("KESTROVA_BINARIES");
    const FString Default = FModuleManager::Get().GetModuleDirectory();
    setenv("KESTROVA_BINARIES", "/elsewhere", 1);
    const FString FromVariable = FModuleManager::Get().GetModuleDirectory();
    // The variable still says "/elsewhere" here, so getting "/chosen" back shows that a directory
    // set in code wins over the environment.
    FModuleManager::Get().SetModuleDirectory(TEXT("/chosen"));
    const FString Chosen = FModuleManager::Get().GetModuleDirectory();
    FModuleManager::Get().SetModuleDirectory(FString());
    // The environment is put back before anything is compared. A variable that was not set is
    // removed again, since leaving it set but empty would be a different state.
    if (FromEnvironment != nullptr)
    {
        setenv("KESTROVA_BINARIES", Saved.c_str(), 1);
    }
    else
    {
        unsetenv("KESTROVA_BINARIES");
    }

    EXPECT_EQ(Default.ToUtf8(), Binaries);
    EXPECT_EQ(FromVariable, FString(TEXT("/elsewhere")));
    EXPECT_EQ(Chosen, FString(TEXT("/chosen")));
}

TEST_F(Host_ModuleManager, LoadingAModuleRegistersItsReflectedTypesUnderItsScriptPackage)
{
    ASSERT_NE(FModuleManager::Get().LoadModule(FName(TEXT("SampleModule"))), nullptr);

    // Found by path alone: this program knows none of the module's types.
    UClass* const Class = FindObject<UClass>(nullptr, TEXT("/Script/SampleModule.SampleObject"));
    ASSERT_NE(Class, nullptr);
    EXPECT_EQ(Class->GetSuperClass(), UObject::StaticClass());
    UScriptStruct* const Struct = FindObject<UScriptStruct>(nullptr, TEXT("/Script/SampleModule.SampleRecord"));
    ASSERT_NE(Struct, nullptr);
    EXPECT_NE(Struct->FindPropertyByName(FName(TEXT("Label"))), nullptr);
    EXPECT_NE(Struct->FindPropertyByName(FName(TEXT("Count"))), nullptr);
    const FStructProperty* const Record = CastField<FStructProperty>(Class->FindPropertyByName(FName(TEXT("Record"))));
    ASSERT_NE(Record, nullptr);
    // Compares the objects, not the names: the property must refer to the very struct that was
    // found by path.
    EXPECT_EQ(Record->Struct, Struct);

    // The registered function and property reach the module's own code and data.
    UObject* const Object = NewObject<UObject>(GetTransientPackage(), Class);
    ASSERT_NE(Object, nullptr);
    const UFunction* const AddToCounter = Class->FindFunctionByName(FName(TEXT("AddToCounter")));
    ASSERT_NE(AddToCounter, nullptr);
    int32 Result = 0;
    ASSERT_TRUE(AddToCounter->InvokeWithResult(Object, Result, int32(5)));
    ASSERT_TRUE(AddToCounter->InvokeWithResult(Object, Result, int32(2)));
    // 7 is 5 + 2, so the second call went on from what the first left in the object, and the
    // counter began at 0.
    EXPECT_EQ(Result, 7);
    const FIntProperty* const Counter = CastField<FIntProperty>(Class->FindPropertyByName(FName(TEXT("Counter"))));
    ASSERT_NE(Counter, nullptr);
    // Reads the same counter through its property, which shows that the registered offset points
    // at the member the function changed.
    EXPECT_EQ(Counter->GetPropertyValue_InContainer(Object), 7);
}
