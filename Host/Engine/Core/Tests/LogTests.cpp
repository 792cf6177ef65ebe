/*
 * Tests the path of a log line from the macro through the category's verbosity to the capture and
 * the console. A category has a compile-time limit, which removes lines from the program, and a
 * run-time verbosity, which can be changed directly or by name through the registry. Most tests
 * log through the macros and then ask the fixture's capture what arrived. Since categories are
 * shared by the whole program, the fixture resets them after each test.
 */
#include "Logging/LogMacros.h"
#include "Logging/LogSink.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

// Starts at Log with every level compiled in, so what it stops is decided at run time.
DEFINE_LOG_CATEGORY_STATIC(LogHostTestFilter, Log, All);
// Declared with Log but compiled only up to Warning, so the limit wins from the start.
DEFINE_LOG_CATEGORY_STATIC(LogHostTestCapped, Log, Warning);

namespace
{
    // Holds a category as a class member. It starts at Verbose, so a Verbose line passes without
    // any setting.
    class FHostTestOwner
    {
    public:
        DECLARE_LOG_CATEGORY_CLASS(LogHostTestOwned, Verbose, All);
    };

    DEFINE_LOG_CATEGORY_CLASS(FHostTestOwner, LogHostTestOwned);

    // Each test starts from the declared verbosities.
    class Host_Log : public ::testing::Test
    {
    protected:
        void TearDown() override { FLogCategoryRegistry::ResetForTests(); }
        // GoogleTest builds a new fixture for each test, so every test starts with an empty
        // capture.
        FLogCapture Capture;
    };

    // Counts how often a log argument is really evaluated.
    int32 CountedArgument(int32& Evaluations)
    {
        return ++Evaluations;
    }
}

TEST_F(Host_Log, CategoryLetsThroughWhatItsVerbosityAllows)
{
    struct FCase
    {
        ELogVerbosity::Type CategoryVerbosity;
        bool bErrorWritten;
        bool bDisplayWritten;
        bool bLogWritten;
        bool bVerboseWritten;
    };
    // A level lets through itself and everything more severe: at Display, Error and Display are
    // written while Log and Verbose are not.
    const FCase Cases[] = {
        {ELogVerbosity::NoLogging, false, false, false, false}, {ELogVerbosity::Error, true, false, false, false},
        {ELogVerbosity::Display, true, true, false, false},     {ELogVerbosity::Log, true, true, true, false},
        {ELogVerbosity::All, true, true, true, true},
    };
    for (const FCase& Case : Cases)
    {
        LogHostTestFilter.SetVerbosity(Case.CategoryVerbosity);
        // The same four texts are logged for each row, so lines from the row before must be gone.
        Capture.Clear();
        UE_LOG(LogHostTestFilter, Error, TEXT("error"));
        UE_LOG(LogHostTestFilter, Display, TEXT("display"));
        UE_LOG(LogHostTestFilter, Log, TEXT("log"));
        UE_LOG(LogHostTestFilter, Verbose, TEXT("verbose"));
        const FName Category(TEXT("LogHostTestFilter"));
        const std::string Name = FString(ToString(Case.CategoryVerbosity)).ToUtf8();
        EXPECT_EQ(Capture.Contains(Category, ELogVerbosity::Error, TEXT("error")), Case.bErrorWritten) << Name;
        EXPECT_EQ(Capture.Contains(Category, ELogVerbosity::Display, TEXT("display")), Case.bDisplayWritten) << Name;
        EXPECT_EQ(Capture.Contains(Category, ELogVerbosity::Log, TEXT("log")), Case.bLogWritten) << Name;
        EXPECT_EQ(Capture.Contains(Category, ELogVerbosity::Verbose, TEXT("verbose")), Case.bVerboseWritten) << Name;
    }
}

TEST_F(Host_Log, LinesBeyondTheCompileTimeVerbosityNeverExist)
{
    // Checked by the compiler, since a line beyond the limit must already be decided there.
    static_assert(UE::Logging::Private::IsCompiledIn<decltype(LogHostTestCapped)>(ELogVerbosity::Warning));
    static_assert(!UE::Logging::Private::IsCompiledIn<decltype(LogHostTestCapped)>(ELogVerbosity::Display));

    // A request beyond the compile-time limit is cut down to it, so VeryVerbose ends up as
    // Warning.
    LogHostTestCapped.SetVerbosity(ELogVerbosity::VeryVerbose);
    EXPECT_EQ(LogHostTestCapped.GetVerbosity(), ELogVerbosity::Warning);
    EXPECT_EQ(LogHostTestCapped.GetDefaultVerbosity(), ELogVerbosity::Warning);  // Log is beyond the cap too
    UE_LOG(LogHostTestCapped, Warning, TEXT("kept"));
    UE_LOG(LogHostTestCapped, Display, TEXT("compiled out"));
    EXPECT_FALSE(UE_LOG_ACTIVE(LogHostTestCapped, Display));
    EXPECT_EQ(Capture.Num(), 1);
    EXPECT_EQ(Capture.CountContaining(TEXT("kept")), 1);
}

TEST_F(Host_Log, ArgumentsAreEvaluatedOnlyForLinesThatAreWritten)
{
    int32 Evaluations = 0;
    // Verbose is compiled in for this category, so it is the run-time check that must skip the
    // argument.
    UE_LOG(LogHostTestFilter, Verbose, TEXT("%d"), CountedArgument(Evaluations));
    EXPECT_EQ(Evaluations, 0);
    UE_LOG(LogHostTestFilter, Log, TEXT("%d"), CountedArgument(Evaluations));
    EXPECT_EQ(Evaluations, 1);

    bool bConditionEvaluated = false;
    // The assignment leaves a trace if the condition is evaluated; the verbosity has to be checked
    // before it.
    UE_CLOG((bConditionEvaluated = true), LogHostTestFilter, Verbose, TEXT("hidden"));
    EXPECT_FALSE(bConditionEvaluated);
    UE_CLOG(false, LogHostTestFilter, Error, TEXT("not logged"));
    UE_CLOG(true, LogHostTestFilter, Error, TEXT("logged %s"), TEXT("once"));
    // The text "not logged" contains the word as well, so a count of 1 also proves that the line
    // with the false condition was not written.
    EXPECT_EQ(Capture.CountContaining(TEXT("logged")), 1);
}

TEST_F(Host_Log, CaptureRecordsCategoryVerbosityAndFormattedText)
{
    UE_LOG(LogTemp, Warning, TEXT("FTP Client: %s (%d)"), TEXT("Not connected."), 421);
    // The %hs format takes a narrow string inside a wide format. The category is recorded under
    // its own name, without the class in front.
    UE_LOG(FHostTestOwner::LogHostTestOwned, Verbose, TEXT("owned %hs"), "narrow");

    const TArray<FLogRecord> Records = Capture.GetRecords();
    ASSERT_EQ(Records.Num(), 2);
    EXPECT_EQ(Records[0].Category, FName(TEXT("LogTemp")));
    EXPECT_EQ(Records[0].Verbosity, ELogVerbosity::Warning);
    EXPECT_TRUE(Records[0].Message.Equals(TEXT("FTP Client: Not connected. (421)"), ESearchCase::CaseSensitive));
    EXPECT_EQ(Records[1].Category, FName(TEXT("LogHostTestOwned")));

    EXPECT_EQ(Capture.Count(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("FTP Client: Not connected. (421)")), 1);
    // This query differs from the one above only in verbosity and the next only in letter case;
    // either is enough for no match.
    EXPECT_EQ(Capture.Count(TEXT("LogTemp"), ELogVerbosity::Error, TEXT("FTP Client: Not connected. (421)")), 0);
    EXPECT_EQ(Capture.Count(TEXT("LogTemp"), ELogVerbosity::Warning, TEXT("ftp client: not connected. (421)")), 0);
    FLogRecord Found;
    ASSERT_TRUE(Capture.FindFirstContaining(TEXT("narrow"), Found));
    EXPECT_EQ(Found.Verbosity, ELogVerbosity::Verbose);
    EXPECT_FALSE(Capture.FindFirstContaining(TEXT("absent"), Found));
}

TEST_F(Host_Log, CapturesEndWithTheirScopeAndStack)
{
    {
        // Captures may overlap: the first line goes to both, the second only to the outer one,
        // which therefore ends with 2.
        FLogCapture Inner;
        UE_LOG(LogTemp, Display, TEXT("both"));
        EXPECT_EQ(Inner.Num(), 1);
    }
    UE_LOG(LogTemp, Display, TEXT("outer only"));
    EXPECT_EQ(Capture.Num(), 2);
}

TEST_F(Host_Log, ConsoleLinesFollowTheEngineLayout)
{
    struct FCase
    {
        ELogVerbosity::Type Verbosity;
        const TCHAR* Expected;
    };
    // Display and Log lines carry no verbosity name; every other level puts its name between
    // category and text.
    const FCase Cases[] = {
        {ELogVerbosity::Fatal, TEXT("LogTemp: Fatal: text")},
        {ELogVerbosity::Error, TEXT("LogTemp: Error: text")},
        {ELogVerbosity::Warning, TEXT("LogTemp: Warning: text")},
        {ELogVerbosity::Display, TEXT("LogTemp: text")},
        {ELogVerbosity::Log, TEXT("LogTemp: text")},
        {ELogVerbosity::Verbose, TEXT("LogTemp: Verbose: text")},
        {ELogVerbosity::VeryVerbose, TEXT("LogTemp: VeryVerbose: text")},
    };
    for (const FCase& Case : Cases)
    {
        const FString Line = FHostLog::FormatConsoleLine({TEXT("LogTemp"), Case.Verbosity, TEXT("text")});
        EXPECT_TRUE(Line.Equals(Case.Expected, ESearchCase::CaseSensitive)) << Line.ToUtf8();
    }
}

TEST_F(Host_Log, VerbositiesSetByNameReachCategoriesLoadedLater)
{
    // False means that no category of this name exists yet. The setting is remembered all the same
    // and applied when one registers.
    EXPECT_FALSE(FLogCategoryRegistry::SetVerbosity(TEXT("LogHostTestLate"), ELogVerbosity::Error));
    {
        // Declared with Log, but the remembered setting takes effect during construction.
        FLogCategory<ELogVerbosity::Log, ELogVerbosity::All> Late(TEXT("LogHostTestLate"));
        EXPECT_EQ(Late.GetVerbosity(), ELogVerbosity::Error);
        ELogVerbosity::Type Found = ELogVerbosity::NoLogging;
        ASSERT_TRUE(FLogCategoryRegistry::GetVerbosity(TEXT("LogHostTestLate"), Found));
        EXPECT_EQ(Found, ELogVerbosity::Error);

        // The reset also reaches a live category and returns it to its declared verbosity.
        FLogCategoryRegistry::ResetForTests();
        EXPECT_EQ(Late.GetVerbosity(), ELogVerbosity::Log);
    }
    ELogVerbosity::Type Unused;
    // The category removed itself from the registry when its scope ended, so the lookup finds
    // nothing.
    EXPECT_FALSE(FLogCategoryRegistry::GetVerbosity(TEXT("LogHostTestLate"), Unused));

    EXPECT_TRUE(FLogCategoryRegistry::SetVerbosity(TEXT("LogHostTestFilter"), ELogVerbosity::Warning));
    EXPECT_TRUE(LogHostTestFilter.IsSuppressed(ELogVerbosity::Display));
}

TEST_F(Host_Log, VerbosityNamesParseInAnyCase)
{
    struct FCase
    {
        const TCHAR* Text;
        bool bParsed;
        ELogVerbosity::Type Expected;
    };
    // All is the same level as VeryVerbose, so it parses to that and is also printed under that
    // name.
    const FCase Cases[] = {
        {TEXT("verbose"), true, ELogVerbosity::Verbose}, {TEXT("All"), true, ELogVerbosity::VeryVerbose},
        {TEXT("NOLOGGING"), true, ELogVerbosity::NoLogging}, {TEXT("Loud"), false, ELogVerbosity::Log},
        {TEXT(""), false, ELogVerbosity::Log},
    };
    for (const FCase& Case : Cases)
    {
        // A failed parse must leave this value alone, which is why the failing rows expect Log. No
        // successful row expects Log, so a parse that reported success without writing would be
        // caught.
        ELogVerbosity::Type Parsed = ELogVerbosity::Log;
        EXPECT_EQ(ParseLogVerbosityFromString(Case.Text, Parsed), Case.bParsed);
        EXPECT_EQ(Parsed, Case.Expected);
    }
    EXPECT_TRUE(FString(ToString(ELogVerbosity::All)).Equals(TEXT("VeryVerbose"), ESearchCase::CaseSensitive));
}

TEST_F(Host_Log, LinesFromManyThreadsAllArrive)
{
    constexpr int32 NumThreads = 8;
    constexpr int32 LinesPerThread = 200;
    const bool bConsole = FHostLog::IsConsoleEnabled();
    // Keeps the 1600 lines off the console; the capture receives them regardless. The earlier
    // setting is restored once the threads have finished.
    FHostLog::SetConsoleEnabled(false);
    std::vector<std::thread> Threads;
    for (int32 ThreadIndex = 0; ThreadIndex < NumThreads; ++ThreadIndex)
    {
        // The index is captured by value, because the loop variable changes while the threads are
        // running.
        Threads.emplace_back([ThreadIndex]() {
            for (int32 Line = 0; Line < LinesPerThread; ++Line)
            {
                UE_LOG(LogTemp, Log, TEXT("worker %d line %d"), ThreadIndex, Line);
            }
        });
    }
    for (std::thread& Thread : Threads)
    {
        // All workers must be finished before the counts below are final.
        Thread.join();
    }
    FHostLog::SetConsoleEnabled(bConsole);
    EXPECT_EQ(Capture.Num(), NumThreads * LinesPerThread);
    EXPECT_EQ(Capture.CountContaining(TEXT("line 199")), NumThreads);
}

TEST_F(Host_Log, FatalLinesAreWrittenEvenWhenSilencedThenStop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so silencing the console and the category there does
    // not affect this one. The expected text is matched against the child's error output, which
    // the fatal line must reach despite both settings.
    EXPECT_DEATH(
        {
            FHostLog::SetConsoleEnabled(false);
            LogHostTestFilter.SetVerbosity(ELogVerbosity::NoLogging);
            UE_LOG(LogHostTestFilter, Fatal, TEXT("cannot go on: %d"), 7);
        },
        "LogHostTestFilter: Fatal: cannot go on: 7");
}
