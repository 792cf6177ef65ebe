#include "FTPReplyText.h"

#include <gtest/gtest.h>

TEST(Quaylink_ReplyText, CodesAreTheNumberBeforeTheFirstSpaceAndNeverOverflow)
{
    // The whole text before the first space has to be a number: "226-Options:" is none, and "250"
    // without a space has no code. Fractions are cut, so 299.9 becomes 299 and still lies within
    // 200 to 299. A number too big for an int32 gives 0, not a wrapped value.
    const struct
    {
        const TCHAR* Reply;
        int32 Code;
        bool bPositive200To299;
    } Cases[] = {
        {TEXT("250 Directory successfully changed.\r\n"), 250, true},
        {TEXT("226-Options: -l \r\n226 3 matches total\r\n"), 0, false},
        {TEXT("+230 fine"), 230, true},
        {TEXT("-5 odd"), -5, false},
        {TEXT("2.5 half"), 2, false},
        {TEXT("299.9 almost"), 299, true},
        {TEXT("1.2.3 two points"), 0, false},
        {TEXT("99999999999 too big for a code"), 0, false},
        {TEXT("99999999999999999999999 too big for anything"), 0, false},
        {TEXT("abc def"), 0, false},
        {TEXT(" 250 leading space"), 0, false},
        {TEXT("250"), 0, false},
        {TEXT("25 "), 25, false},
        {TEXT(""), 0, false},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(FFTPReplyText::CodeOf(Case.Reply), Case.Code) << FString(Case.Reply).ToUtf8();
        EXPECT_EQ(FFTPReplyText::IsPositive(Case.Reply, 200, 299), Case.bPositive200To299)
            << FString(Case.Reply).ToUtf8();
    }
    // Both bounds are inclusive: 100 and 399 pass, 400 does not.
    EXPECT_TRUE(FFTPReplyText::IsPositive(TEXT("100 x"), 100, 399));
    EXPECT_TRUE(FFTPReplyText::IsPositive(TEXT("399 x"), 100, 399));
    EXPECT_FALSE(FFTPReplyText::IsPositive(TEXT("400 x"), 100, 399));
}

TEST(Quaylink_ReplyText, PassiveRepliesGiveOnlyPortsWithinRange)
{
    const struct
    {
        const TCHAR* Reply;
        bool bExtended;
        int32 Port;
    } Cases[] = {
        {TEXT("227 Entering Passive Mode (127,0,0,1,19,137)."), false, 5001},
        {TEXT("227 Entering Passive Mode (10,9,8,7,19,137)"), false, 5001},
        {TEXT("227 Entering Passive Mode ( 127, 0, 0, 1, 19, 137 )"), false, 5001},
        {TEXT("227 Entering Passive Mode (127,0,0,1,255,255)"), false, 65535},
        {TEXT("227 Entering Passive Mode (127,0,0,1,0,1)"), false, 1},
        {TEXT("227 Entering Passive Mode (127,,0,0,1,19,137,)"), false, 5001},
        {TEXT("227 Entering Passive Mode (127,0,0,1,0,0)"), false, 0},
        {TEXT("227 Entering Passive Mode (256,0,0,1,19,137)"), false, 0},
        {TEXT("227 Entering Passive Mode (127,0,0,1,19,137"), false, 0},
        {TEXT("227 Entering Passive Mode ()"), false, 0},
        {TEXT("227 Entering Passive Mode (127,0,0,1,256,1)"), false, 0},
        {TEXT("227 Entering Passive Mode (127,0,0,1,-1,200)"), false, 0},
        {TEXT("227 Entering Passive Mode (127,0,0,1,99999999999999999999,1)"), false, 0},
        {TEXT("227 Entering Passive Mode (1,118,22)."), false, 0},
        {TEXT("227 Entering Passive Mode (::1,118,167)"), false, 0},
        {TEXT("227 Entering Passive Mode (127,0,0,1,19,x)"), false, 0},
        {TEXT("(127,0,0,1,19,137)"), false, 0},
        {TEXT("227 no parentheses at all"), false, 0},
        {TEXT("229 Entering Extended Passive Mode (|||5001|)"), true, 5001},
        {TEXT("229 Entering Extended Passive Mode (|||65535|)\r\n"), true, 65535},
        {TEXT("229 Entering Extended Passive Mode (|||1|)"), true, 1},
        {TEXT("229 Entering Extended Passive Mode (|||0|)"), true, 0},
        {TEXT("229 Entering Extended Passive Mode 5001|)"), true, 0},
        {TEXT("229 Entering Extended Passive Mode (|||65536|)"), true, 0},
        {TEXT("229 Entering Extended Passive Mode (|||99999999999999999999|)"), true, 0},
        {TEXT("229 Entering Extended Passive Mode (|||port|)"), true, 0},
        {TEXT("229 Entering Extended Passive Mode (|||5001"), true, 0},
    };
    for (const auto& Case : Cases)
    {
        int32 Port = 0;
        const bool bParsed = Case.bExtended ? FFTPReplyText::ParseExtendedPassivePort(Case.Reply, Port)
                                            : FFTPReplyText::ParsePassivePort(Case.Reply, Port);
        EXPECT_EQ(bParsed, Case.Port != 0) << FString(Case.Reply).ToUtf8();
        EXPECT_EQ(Port, Case.Port) << FString(Case.Reply).ToUtf8();
    }
}

TEST(Quaylink_ReplyText, PasswordsAreMaskedInAnyLetterCaseAndLineBreaksAreRefused)
{
    const struct
    {
        const TCHAR* Line;
        // A masked line comes out in one form, whatever the input's leading spaces, letter case or
        // line break. Other lines pass unchanged, even with "pass" as an argument.
        const TCHAR* Logged;
    } Masking[] = {
        {TEXT("PASS secret\r\n"), TEXT("PASS ******")},
        {TEXT("pass secret\r\n"), TEXT("PASS ******")},
        {TEXT("  PaSs secret\r\n"), TEXT("PASS ******")},
        {TEXT("USER ftptest\r\n"), TEXT("USER ftptest\r\n")},
        {TEXT("CWD pass\r\n"), TEXT("CWD pass\r\n")},
    };
    for (const auto& Case : Masking)
    {
        EXPECT_EQ(FFTPReplyText::MaskedForLog(Case.Line), FString(Case.Logged)) << FString(Case.Line).ToUtf8();
    }

    // The NUL is appended by itself because a literal containing it would end there when read as a
    // C string, leaving only "CWD a" to check.
    FString WithNul = TEXT("CWD a");
    WithNul.AppendChar(TEXT('\0'));
    WithNul += TEXT("b");
    EXPECT_TRUE(FFTPReplyText::IsSafeCommandText(TEXT("CWD a folder/with spaces")));
    EXPECT_FALSE(FFTPReplyText::IsSafeCommandText(TEXT("CWD a\r\nDELE b")));
    EXPECT_FALSE(FFTPReplyText::IsSafeCommandText(TEXT("CWD a\nDELE b")));
    EXPECT_FALSE(FFTPReplyText::IsSafeCommandText(TEXT("CWD a\r")));
    EXPECT_FALSE(FFTPReplyText::IsSafeCommandText(WithNul));
}
