#include "QuaylinkBPLibrary.h"

#include <gtest/gtest.h>

namespace
{
    // The tables fill this by position, so the order of the fields matters. Swapping two text
    // fields would still compile and would put values in the wrong columns.
    struct FColumns
    {
        bool bDirectory = false;
        FString Permissions, Hardlinks, Owner, Group;
        // No listed line gives a negative size, so -1 marks a size that was not written.
        int64 Size = -1;
        FString Date1, Date2, Date3, Name;
    };

    struct FLineCase
    {
        EFTP_ClientParseDirectoryType Type;
        const TCHAR* Line;
        bool bWritten;
        FColumns Expected;
    };

    FColumns Break(EFTP_ClientParseDirectoryType Type, const TCHAR* Line)
    {
        // Values that show whether anything was written.
        FColumns Out{true, TEXT("p"), TEXT("h"), TEXT("o"), TEXT("g"), -1, TEXT("1"), TEXT("2"), TEXT("3"), TEXT("n")};
        // All ten fields go in as output arguments, so a marker survives wherever the parser
        // assigns nothing.
        UQuaylinkBPLibrary::breakDirectoryList(Type, Line, Out.bDirectory, Out.Permissions, Out.Hardlinks, Out.Owner,
                                               Out.Group, Out.Size, Out.Date1, Out.Date2, Out.Date3, Out.Name);
        return Out;
    }
}

TEST(Quaylink_DirectoryList, SplitsUnixAndDosLinesIntoTheirColumns)
{
    constexpr auto Unix = EFTP_ClientParseDirectoryType::E_LINUX;
    constexpr auto Dos = EFTP_ClientParseDirectoryType::E_WINDOWS;
    const FColumns Untouched{true, TEXT("p"), TEXT("h"), TEXT("o"), TEXT("g"), -1, TEXT("1"), TEXT("2"), TEXT("3"),
                             TEXT("n")};
    const FLineCase Cases[] = {
        {Unix, TEXT("-rw-r--r--    1 1001     1001     67108864 Dec 21 20:23 file64m.bin"), true,
         {false, TEXT("-rw-r--r--"), TEXT("1"), TEXT("1001"), TEXT("1001"), 67108864, TEXT("Dec"), TEXT("21"),
          TEXT("20:23"), TEXT("file64m.bin")}},
        {Unix, TEXT("drwxr-xr-x    2 1001     1001         4096 Dec 21 20:27 sub"), true,
         {true, TEXT("drwxr-xr-x"), TEXT("2"), TEXT("1001"), TEXT("1001"), 4096, TEXT("Dec"), TEXT("21"),
          TEXT("20:27"), TEXT("sub")}},
        {Unix, TEXT("Drwxr-xr-x 2 u g 0 Jan  2  2020 Capital"), true,
         {true, TEXT("Drwxr-xr-x"), TEXT("2"), TEXT("u"), TEXT("g"), 0, TEXT("Jan"), TEXT("2"), TEXT("2020"),
          TEXT("Capital")}},
        {Unix, TEXT("-rw-r--r-- 1 u g 5 Jan 02 2020 two  spaces inside.txt"), true,
         {false, TEXT("-rw-r--r--"), TEXT("1"), TEXT("u"), TEXT("g"), 5, TEXT("Jan"), TEXT("02"), TEXT("2020"),
          TEXT("two  spaces inside.txt")}},
        {Unix, TEXT("lrwxrwxrwx    1 1001     1001           11 Dec 21 20:23 link64m -> file64m.bin"), true,
         {false, TEXT("lrwxrwxrwx"), TEXT("1"), TEXT("1001"), TEXT("1001"), 11, TEXT("Dec"), TEXT("21"),
          TEXT("20:23"), TEXT("link64m -> file64m.bin")}},
        {Unix, TEXT("-rw-r--r-- 1 u g 12ab Jan 2 2020 odd-size"), true,
         {false, TEXT("-rw-r--r--"), TEXT("1"), TEXT("u"), TEXT("g"), 12, TEXT("Jan"), TEXT("2"), TEXT("2020"),
          TEXT("odd-size")}},
        {Unix, TEXT("-rw-r--r-- 1 u g 99999999999999999999999 Jan 2 2020 huge"), true,
         {false, TEXT("-rw-r--r--"), TEXT("1"), TEXT("u"), TEXT("g"), 999999999999999999, TEXT("Jan"), TEXT("2"),
          TEXT("2020"), TEXT("huge")}},
        {Unix, TEXT(" -rw-r--r-- 1 u g 5 Jan 2 2020 leading-space"), true,
         {false, TEXT("-rw-r--r--"), TEXT("1"), TEXT("u"), TEXT("g"), 5, TEXT("Jan"), TEXT("2"), TEXT("2020"),
          TEXT("leading-space")}},
        {Unix, TEXT("-rw-r--r-- 1 u g 5 Jan 2 2020 "), false, Untouched},
        {Unix, TEXT("total 12"), false, Untouched},
        {Unix, TEXT(""), false, Untouched},
        {Dos, TEXT("12-21-26  08:23PM       <DIR>          sub folder"), true,
         {true, TEXT(""), TEXT(""), TEXT(""), TEXT(""), 0, TEXT("12-21-26"), TEXT("08:23PM"), TEXT(""),
          TEXT("sub folder")}},
        {Dos, TEXT("12-21-26  08:23PM             67108864 file64m.bin"), true,
         {false, TEXT(""), TEXT(""), TEXT(""), TEXT(""), 67108864, TEXT("12-21-26"), TEXT("08:23PM"), TEXT(""),
          TEXT("file64m.bin")}},
        {Dos, TEXT("12-21-26  08:23PM"), false, Untouched},
    };
    for (const FLineCase& Case : Cases)
    {
        const FColumns Got = Break(Case.Type, Case.Line);
        const FColumns& Want = Case.Expected;
        const std::string Line = FString(Case.Line).ToUtf8();
        EXPECT_EQ(Got.bDirectory, Want.bDirectory) << Line;
        EXPECT_EQ(Got.Permissions, Want.Permissions) << Line;
        EXPECT_EQ(Got.Hardlinks, Want.Hardlinks) << Line;
        EXPECT_EQ(Got.Owner, Want.Owner) << Line;
        EXPECT_EQ(Got.Group, Want.Group) << Line;
        EXPECT_EQ(Got.Size, Want.Size) << Line;
        EXPECT_EQ(Got.Date1, Want.Date1) << Line;
        EXPECT_EQ(Got.Date2, Want.Date2) << Line;
        EXPECT_EQ(Got.Date3, Want.Date3) << Line;
        EXPECT_EQ(Got.Name, Want.Name) << Line;
    }
}
