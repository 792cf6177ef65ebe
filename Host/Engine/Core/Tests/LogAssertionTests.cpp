/*
 * Checks the assertion macros: failed checks must end the process with a readable message, passing
 * ones must evaluate their expression once, and a failed ensure must report and carry on. Death
 * tests cover the first group, and a log capture counts the reports of the last.
 */
#include "Misc/AssertionMacros.h"

#include "Logging/LogSink.h"

#include <gtest/gtest.h>

namespace
{
    // Ensures are counted per place in the source, so repeated failures must come through this one
    // line to be the same site.
    bool EnsureAtOneSite(bool bCondition)
    {
        return ensureMsgf(bCondition, TEXT("site %d"), 1);
    }
}

TEST(Host_Assertion, FailedChecksNameTheExpressionFileAndLineThenStop)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int32 Two = 2;
    // The pattern is a regular expression, so the brackets are escaped to match literally.
    EXPECT_DEATH(check(Two == 3), "Assertion failed: Two == 3 \\[File:.*LogAssertionTests.cpp\\] \\[Line: [0-9]+\\]");
    EXPECT_DEATH(checkf(Two == 3, TEXT("two is %d, %s"), Two, TEXT("sadly")), "two is 2, sadly");
    EXPECT_DEATH(verifyf(Two < 0, TEXT("negative")), "Assertion failed: Two < 0");
    EXPECT_DEATH(checkNoEntry(), "Enclosing block should never be called");
    EXPECT_DEATH(unimplemented(), "Unimplemented function called");
}

TEST(Host_Assertion, PassingChecksEvaluateTheirExpressionOnce)
{
    int32 Evaluations = 0;
    // Each comparison depends on the count so far, so a macro that evaluated twice or not at all
    // would fail at once or at the next step.
    check(++Evaluations == 1);
    verify(++Evaluations == 2);
    checkSlow(++Evaluations == 3);
    EXPECT_EQ(Evaluations, 3);
}

TEST(Host_Assertion, EnsureReportsOncePerSiteAndHandsBackTheCondition)
{
    FLogCapture Capture;
    EXPECT_TRUE(EnsureAtOneSite(true));
    EXPECT_FALSE(EnsureAtOneSite(false));
    EXPECT_FALSE(EnsureAtOneSite(false));
    EXPECT_EQ(Capture.CountContaining(TEXT("Ensure condition failed: bCondition")), 1);
    EXPECT_EQ(Capture.CountContaining(TEXT("site 1")), 1);

    for (int32 Round = 0; Round < 3; ++Round)
    {
        // Unlike the site above, this one must report in all three rounds.
        EXPECT_FALSE(ensureAlways(Round < 0));
    }
    EXPECT_EQ(Capture.CountContaining(TEXT("Ensure condition failed: Round < 0")), 3);

    FLogRecord Record;
    ASSERT_TRUE(Capture.FindFirstContaining(TEXT("site 1"), Record));
    EXPECT_EQ(Record.Verbosity, ELogVerbosity::Error);
    EXPECT_EQ(Record.Category, FName(TEXT("LogOutputDevice")));
}
