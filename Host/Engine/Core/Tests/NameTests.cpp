/*
 * Checks names that ignore case and are kept in a table shared by the whole program. Entries
 * outlive the test that made them, so the tests use distinctive words: a name added elsewhere
 * first would change the spelling that comes back. The cases go from equality and the empty name
 * through number suffixes, lookup and ordering to adding the same names from several threads at
 * once.
 */
#include "UObject/NameTypes.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(Host_Name, IgnoresCaseAndKeepsTheFirstSpelling)
{
    // Must be built before the other spellings, since the first one to arrive is the one ToString
    // returns for all of them.
    const FName First(TEXT("HostNameTestFirstSpelling"));
    const FName Shouted(TEXT("HOSTNAMETESTFIRSTSPELLING"));
    const FName Narrow("hostnametestfirstspelling");
    const FName FromString(FString(TEXT("HostNameTestFIRSTSpelling")));
    EXPECT_EQ(First, Shouted);
    EXPECT_EQ(First, Narrow);
    EXPECT_EQ(First, FromString);
    EXPECT_EQ(Shouted.ToString(), TEXT("HostNameTestFirstSpelling"));
    EXPECT_TRUE(Shouted.ToString().Equals(TEXT("HostNameTestFirstSpelling"), ESearchCase::CaseSensitive));
    // Equal names must hash alike, or hashed containers would miss a key spelled with other
    // capitals.
    EXPECT_EQ(GetTypeHash(First), GetTypeHash(Shouted));
    EXPECT_TRUE(First == TEXT("hostNAMEtestFirstSpelling"));
    EXPECT_FALSE(First == TEXT("HostNameTestOther"));
    EXPECT_NE(First, FName(TEXT("HostNameTestOther")));
    EXPECT_EQ(LexToString(First), TEXT("HostNameTestFirstSpelling"));
}

TEST(Host_Name, NoneHasSeveralSpellings)
{
    // The cast on nullptr picks the TCHAR constructor among the overloads.
    const FName Nones[] = {FName(), FName(NAME_None), FName(TEXT("")), FName(TEXT("None")), FName(TEXT("NONE")),
                           FName(static_cast<const TCHAR*>(nullptr)), FName("")};
    for (const FName& Name : Nones)
    {
        EXPECT_TRUE(Name.IsNone());
        EXPECT_EQ(Name, NAME_None);
        EXPECT_EQ(Name.ToString(), TEXT("None"));
    }
    EXPECT_FALSE(FName(TEXT("Nonesuch")).IsNone());
    // The suffix gives this name a number, so it differs from plain None.
    EXPECT_FALSE(FName(TEXT("None_0")).IsNone());
}

TEST(Host_Name, KeepsANumberSuffixApart)
{
    struct FCase
    {
        const TCHAR* Text;
        const TCHAR* Plain;
        int32 Number;
    };
    // The stored number is the suffix plus one, which leaves 0 to mean no suffix: _0 is stored as
    // 1 and _12 as 13. A suffix stays in the text when splitting it off would lose something or
    // not fit: _012 would come back as _12, 12345678901 exceeds an int32, and _5 has nothing
    // before it.
    const FCase Cases[] = {
        {TEXT("HostWall_0"), TEXT("HostWall"), 1},
        {TEXT("HostWall_12"), TEXT("HostWall"), 13},
        {TEXT("HostWall_012"), TEXT("HostWall_012"), 0},
        {TEXT("HostWall12"), TEXT("HostWall12"), 0},
        {TEXT("HostWall_"), TEXT("HostWall_"), 0},
        {TEXT("_5"), TEXT("_5"), 0},
        {TEXT("HostWall_12345678901"), TEXT("HostWall_12345678901"), 0},
    };
    for (const FCase& Case : Cases)
    {
        const FName Name(Case.Text);
        EXPECT_EQ(Name.GetPlainNameString(), Case.Plain);
        EXPECT_EQ(Name.GetNumber(), Case.Number);
        EXPECT_TRUE(Name.ToString().Equals(Case.Text, ESearchCase::CaseSensitive)) << Name.ToString().ToUtf8();
    }
    EXPECT_NE(FName(TEXT("HostWall_1")), FName(TEXT("HostWall_2")));
    EXPECT_EQ(FName(FName(TEXT("HostWall")), NAME_EXTERNAL_TO_INTERNAL(7)), FName(TEXT("HostWall_7")));
    EXPECT_EQ(FName(TEXT("HostWall_3"), 0).ToString(), TEXT("HostWall_3"));
}

TEST(Host_Name, FindDoesNotAdd)
{
    // Looking up an unknown name gives None. The word must not be added anywhere else in the
    // program, or the lookup would succeed.
    EXPECT_TRUE(FName(TEXT("HostNameNeverAddedAnywhere"), FNAME_Find).IsNone());
    const FName Added(TEXT("HostNameAddedOnce"));
    EXPECT_EQ(FName(TEXT("HOSTNAMEADDEDONCE"), FNAME_Find), Added);
}

TEST(Host_Name, OrdersByTextOrByIndex)
{
    const FName Apple(TEXT("HostOrderApple"));
    const FName Banana(TEXT("hostorderbanana"));
    EXPECT_TRUE(Apple.LexicalLess(Banana));
    EXPECT_TRUE(Apple < Banana);
    EXPECT_FALSE(Banana < Apple);
    EXPECT_EQ(Apple.Compare(FName(TEXT("HOSTORDERAPPLE"))), 0);
    // Which of the two comes first by index is left open; it is only required that exactly one
    // direction holds.
    EXPECT_TRUE(Apple.FastLess(Banana) != Banana.FastLess(Apple));
}

TEST(Host_Name, ThreadsAgreeOnTheTable)
{
    constexpr int32 NumThreads = 8;
    constexpr int32 NumNames = 200;
    // Sized before the threads start and not resized afterwards, so each thread can fill its own
    // inner vector without a lock. What they compete for is the name table.
    std::vector<std::vector<FName>> Seen(NumThreads);
    std::vector<std::thread> Threads;
    for (int32 Thread = 0; Thread < NumThreads; ++Thread)
    {
        // Thread is captured by value because the loop goes on changing it while the lambda runs.
        Threads.emplace_back([&Seen, Thread] {
            for (int32 Index = 0; Index < NumNames; ++Index)
            {
                // Odd threads use capitals and even ones mixed case, so the same entry is
                // requested under two spellings. Without an underscore the digits stay part of the
                // text, which makes 200 separate entries.
                const FString Text = FString::Printf(Thread % 2 ? TEXT("HOSTTHREADNAME%d") : TEXT("HostThreadName%d"), Index);
                Seen[Thread].push_back(FName(*Text));
            }
        });
    }
    for (std::thread& Thread : Threads)
    {
        // Joining makes the results complete before they are read, and destroying a thread that is
        // still joinable would end the program.
        Thread.join();
    }
    for (int32 Thread = 1; Thread < NumThreads; ++Thread)
    {
        EXPECT_EQ(Seen[Thread], Seen[0]);
    }
}
