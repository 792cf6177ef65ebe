/*
 * Checks how UDrawerkitBPLibrary reads and edits text files by writing exact bytes to a temporary
 * folder, calling the library and comparing the bytes or lines that come back. Loading turns the
 * encodings and line endings used here into plain lines, while appending and inserting must leave
 * the existing bytes as they were and fit the new lines to them. Expected strings are UTF-8 or raw
 * bytes, so a changed mark or ending shows up as a failure.
 */
#include "TempFolderTest.h"

#include "DrawerkitBPLibrary.h"

#include <vector>

namespace
{
    using Strings = std::vector<std::string>;

    Strings Utf8Lines(const TArray<FString>& Lines)
    {
        Strings Result;
        for (const FString& Line : Lines)
        {
            Result.push_back(Line.ToUtf8());
        }
        return Result;
    }

    // Puts the FF FE mark first and then each code unit with its low byte first: U+00E9 becomes E9
    // 00.
    std::string Utf16LE(std::u16string_view Text)
    {
        std::string Bytes("\xFF\xFE", 2);
        for (const char16_t Char : Text)
        {
            Bytes += char(Char & 0xFF);
            Bytes += char(Char >> 8);
        }
        return Bytes;
    }
}

class Drawerkit_Text : public FTempFolderTest
{
};

TEST_F(Drawerkit_Text, LoadsLinesAndText)
{
    // The two loads differ at the end of the file: "a\nb" gives two lines, but the text form ends
    // every line, so it comes back as "a\nb\n".
    const struct
    {
        const char* Name;
        std::string Bytes;
        Strings Lines;
        std::string Text;
    } Cases[] = {
        {"LF", "a\nb", {"a", "b"}, "a\nb\n"},
        {"CRLF", "a\r\nb\r\n", {"a", "b"}, "a\nb\n"},
        {"UTF-8 mark", "\xEF\xBB\xBFx\r\n", {"x"}, "x\n"},
        {"UTF-16", Utf16LE(u"\u00e9\r\nz"), {"\xC3\xA9", "z"}, "\xC3\xA9\nz\n"},
    };
    for (const auto& Case : Cases)
    {
        Write("in.txt", Case.Bytes);
        TArray<FString> Lines;
        ASSERT_TRUE(UDrawerkitBPLibrary::LoadTextFileToStringArray(Lines, Path("in.txt"))) << Case.Name;
        EXPECT_EQ(Utf8Lines(Lines), Case.Lines) << Case.Name;
        FString Text;
        ASSERT_TRUE(UDrawerkitBPLibrary::LoadTextFileToString(Text, Path("in.txt"))) << Case.Name;
        EXPECT_EQ(Utf8(Text), Case.Text) << Case.Name;
    }
}

TEST_F(Drawerkit_Text, EmptyOrMissingFilesGiveNothingAndGetNothing)
{
    Write("empty.txt", "");
    const char* Files[] = {"empty.txt", "missing.txt"};
    for (const char* File : Files)
    {
        // Filled beforehand to show that a failed load leaves the caller's values alone instead of
        // clearing them.
        TArray<FString> Lines = {TEXT("kept")};
        FString Text = TEXT("kept");
        EXPECT_FALSE(UDrawerkitBPLibrary::LoadTextFileToStringArray(Lines, Path(File))) << File;
        EXPECT_FALSE(UDrawerkitBPLibrary::LoadTextFileToString(Text, Path(File))) << File;
        EXPECT_EQ(Utf8Lines(Lines), Strings{"kept"}) << File;
        EXPECT_EQ(Utf8(Text), "kept") << File;
        EXPECT_FALSE(UDrawerkitBPLibrary::AppendStringArrayToFile(Path(File), {TEXT("y")}, false)) << File;
        EXPECT_FALSE(UDrawerkitBPLibrary::InsertStringArrayToFile(Path(File), {TEXT("y")}, 0)) << File;
    }
    EXPECT_EQ(Read("empty.txt"), "");
    EXPECT_FALSE(Exists("missing.txt"));
}

TEST_F(Drawerkit_Text, SavesAndReplaces)
{
    // Nothing has made the folder "new" at this point, so the save has to create it along with the
    // file.
    ASSERT_TRUE(UDrawerkitBPLibrary::SaveStringArrayToFile(Path("new/made.txt"), {TEXT("one"), TEXT("two")}));
    EXPECT_EQ(Read("new/made.txt"), "one\ntwo\n");
    // The second text is shorter than the first, so any leftover of the old content would show.
    ASSERT_TRUE(UDrawerkitBPLibrary::SaveStringArrayToFile(Path("new/made.txt"), {TEXT("only")}));
    EXPECT_EQ(Read("new/made.txt"), "only\n");
}

TEST_F(Drawerkit_Text, AppendAndInsertKeepTheFileAsItWas)
{
    // bFileFirst puts the added lines ahead of the old ones, and Index counts only for inserts. A
    // new line takes over the file's style: with "a\r\nb\nc" it gets \r\n while the old endings
    // stay mixed. With "a\nb" and index 2, b gains an ending and the new last line goes without
    // one, giving "a\nb\ny".
    const struct
    {
        const char* Name;
        std::string Before;
        bool bAppend;
        bool bFileFirst;
        int32 Index;
        std::string After;
    } Cases[] = {
        {"append after", "x\n", true, false, 0, "x\ny\n"},
        {"append before", "x\n", true, true, 0, "y\nx\n"},
        {"CRLF kept", "a\r\nb\r\n", true, false, 0, "a\r\nb\r\ny\r\n"},
        {"no final ending kept", "a\nb", true, false, 0, "a\nb\ny"},
        {"mixed endings kept", "a\r\nb\nc", true, true, 0, "y\r\na\r\nb\nc"},
        {"UTF-8 mark kept", "\xEF\xBB\xBFx\n", true, false, 0, "\xEF\xBB\xBFx\ny\n"},
        {"Latin-1 kept", "caf\xE9\n", true, false, 0, "caf\xE9\ny\n"},
        {"UTF-16 kept", Utf16LE(u"\u00e9\r\n"), true, false, 0, Utf16LE(u"\u00e9\r\ny\r\n")},
        {"insert first", "a\nb\n", false, false, 0, "y\na\nb\n"},
        {"insert middle", "a\nb\n", false, false, 1, "a\ny\nb\n"},
        {"insert at the count", "a\nb", false, false, 2, "a\nb\ny"},
        {"empty lines kept", "\n\nz\n", false, false, 1, "\ny\n\nz\n"},
    };
    for (const auto& Case : Cases)
    {
        Write("t.txt", Case.Before);
        const TArray<FString> Added = {TEXT("y")};
        const bool bSaved = Case.bAppend
                                ? UDrawerkitBPLibrary::AppendStringArrayToFile(Path("t.txt"), Added, Case.bFileFirst)
                                : UDrawerkitBPLibrary::InsertStringArrayToFile(Path("t.txt"), Added, Case.Index);
        EXPECT_TRUE(bSaved) << Case.Name;
        EXPECT_EQ(Read("t.txt"), Case.After) << Case.Name;
    }
}

TEST_F(Drawerkit_Text, InsertOutsideTheLinesWritesNothing)
{
    Write("t.txt", "a\nb\n");
    // Two lines allow the indexes 0, 1 and 2, where 2 means after the last line. So 3 is the first
    // one too high and -1 the first one too low.
    const int32 Outside[] = {-1, 3, 1000, INT32_MIN};
    for (const int32 Index : Outside)
    {
        EXPECT_FALSE(UDrawerkitBPLibrary::InsertStringArrayToFile(Path("t.txt"), {TEXT("y")}, Index)) << Index;
        EXPECT_EQ(Read("t.txt"), "a\nb\n") << Index;
    }
}

TEST_F(Drawerkit_Text, NewLinesBeyondLatin1BecomeQuestionMarksOnlyInTheirOwnLines)
{
    Write("t.txt", "caf\xE9\n");
    // The lone E9 byte is not valid UTF-8, so the file has to be handled as Latin-1. There U+00E9
    // fits in the byte E9, but U+20AC has no byte and becomes a question mark. The old line keeps
    // its bytes.
    ASSERT_TRUE(UDrawerkitBPLibrary::AppendStringArrayToFile(Path("t.txt"), {TEXT("\u00e9\u20ac")}, false));
    EXPECT_EQ(Read("t.txt"), "caf\xE9\n\xE9?\n");
}
