#include "TempFolderTest.h"
#include "TextBytes.h"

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

    struct FAddCase
    {
        const char* Name;
        std::string Before;
        std::u16string Added;
        // -1 appends after the file's lines.
        int32 Index;
        std::string After;
        std::vector<std::u16string> Lines;
    };
}

class Drawerkit_Text : public FTempFolderTest
{
protected:
    // Inserts the case's one line, then reads every line back unit for unit.
    void ExpectAdded(const FAddCase& Case)
    {
        Write("t.txt", Case.Before);
        const FString Added(int32(Case.Added.size()), Case.Added.data());
        const bool bSaved = Case.Index < 0
                                ? UDrawerkitBPLibrary::AppendStringArrayToFile(Path("t.txt"), {Added}, false)
                                : UDrawerkitBPLibrary::InsertStringArrayToFile(Path("t.txt"), {Added}, Case.Index);
        ASSERT_TRUE(bSaved) << Case.Name;
        EXPECT_EQ(Read("t.txt"), Case.After) << Case.Name;
        TArray<FString> Lines;
        ASSERT_TRUE(UDrawerkitBPLibrary::LoadTextFileToStringArray(Lines, Path("t.txt"))) << Case.Name;
        std::vector<std::u16string> Units;
        for (const FString& Line : Lines)
        {
            Units.emplace_back(*Line, Line.Len());
        }
        EXPECT_EQ(Units, Case.Lines) << Case.Name;
    }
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
        {"the first ending taken", "a\nb\r\n", true, false, 0, "a\nb\r\ny\n"},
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

TEST_F(Drawerkit_Text, NewTextKeepsTheFileEncodingWhereItFitsAndElseTurnsItIntoUtf16)
{
    const FAddCase Cases[] = {
        {"Latin-1 holds it", "caf\xE9\r\n", u"\u00e9t\u00e9", 1, "caf\xE9\r\n\xE9t\xE9\r\n", {u"caf\u00e9", u"\u00e9t\u00e9"}},
        {"UTF-8 holds it", "caf\xC3\xA9\n", u"\u20ac \U0001F600", 1, "caf\xC3\xA9\n\xE2\x82\xAC \xF0\x9F\x98\x80\n",
         {u"caf\u00e9", u"\u20ac \U0001F600"}},
        {"ASCII takes UTF-8", "a\n", u"\u20ac 100", 1, "a\n\xE2\x82\xAC 100\n", {u"a", u"\u20ac 100"}},
        {"beyond Latin-1", "caf\xE9\r\nx", u"\u20ac 100", 2, Utf16LE(u"caf\u00e9\r\nx\r\n\u20ac 100"),
         {u"caf\u00e9", u"x", u"\u20ac 100"}},
        {"pair beyond Latin-1", "\xFF\n", u"\U0001F600", 1, Utf16LE(u"\u00ff\n\U0001F600\n"), {u"\u00ff", u"\U0001F600"}},
        {"mixed endings re-encoded", "\xE9\r\n\xE8\n\xEA\r", u"\u0394", 3,
         Utf16LE(u"\u00e9\r\n\u00e8\n\u00ea\r\u0394\r\n"), {u"\u00e9", u"\u00e8", u"\u00ea", u"\u0394"}},
        {"inserted between", "\xE0\n\xE1\n", u"\u20ac", 1, Utf16LE(u"\u00e0\n\u20ac\n\u00e1\n"),
         {u"\u00e0", u"\u20ac", u"\u00e1"}},
        {"unpaired high surrogate", "\xEF\xBB\xBF\xC3\xA9\n", std::u16string(u"x\xD800"), 1,
         Utf16LE(std::u16string(u"\u00e9\nx\xD800\n")), {u"\u00e9", std::u16string(u"x\xD800")}},
        {"unpaired low surrogate", "\xE2\x82\xAC\n", std::u16string(u"\xDC00"), 1,
         Utf16LE(std::u16string(u"\u20ac\n\xDC00\n")), {u"\u20ac", std::u16string(u"\xDC00")}},
        {"last high surrogate", "a\n", std::u16string(u"\xDBFF"), 1, Utf16LE(std::u16string(u"a\n\xDBFF\n")),
         {u"a", std::u16string(u"\xDBFF")}},
        {"last low surrogate", "a\n", std::u16string(u"\xDFFF"), 1, Utf16LE(std::u16string(u"a\n\xDFFF\n")),
         {u"a", std::u16string(u"\xDFFF")}},
        // Written as they stand, these first bytes would read as a mark.
        {"Latin-1 that spells a mark", "caf\xE9\n", u"\u00ff\u00fe", 0, Utf16LE(u"\u00ff\u00fe\ncaf\u00e9\n"),
         {u"\u00ff\u00fe", u"caf\u00e9"}},
        {"UTF-8 that spells a mark", "a\n", u"\ufeffb", 0, Utf16LE(u"\ufeffb\na\n"), {u"\ufeffb", u"a"}},
    };
    for (const FAddCase& Case : Cases)
    {
        ExpectAdded(Case);
    }
}

TEST_F(Drawerkit_Text, NewTextReadsBackInEveryEncodingAndMark)
{
    const FAddCase Cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF\xC3\xA9\r\n", u"\u20ac", 1, "\xEF\xBB\xBF\xC3\xA9\r\n\xE2\x82\xAC\r\n",
         {u"\u00e9", u"\u20ac"}},
        {"UTF-16 LE", Utf16LE(u"\u00e9\r\n\u0a0d"), u"\u20ac\U0001F600", 1,
         Utf16LE(u"\u00e9\r\n\u20ac\U0001F600\r\n\u0a0d"), {u"\u00e9", u"\u20ac\U0001F600", u"\u0a0d"}},
        {"UTF-16 BE", Utf16BE(u"\u00e9\u0d0a\n\u0a0d"), u"\u20ac\U0001F600", 2,
         Utf16BE(u"\u00e9\u0d0a\n\u0a0d\n\u20ac\U0001F600"), {u"\u00e9\u0d0a", u"\u0a0d", u"\u20ac\U0001F600"}},
        {"UTF-16 BE line endings", Utf16BE(u"a\r\nb\rc"), u"\u0100", 1, Utf16BE(u"a\r\n\u0100\r\nb\rc"),
         {u"a", u"\u0100", u"b", u"c"}},
        {"odd last byte of UTF-16", Utf16LE(u"\u00e9\n") + "b", u"\u20ac", -1, Utf16LE(u"\u00e9\n\u20ac\n") + "b",
         {u"\u00e9", u"\u20ac"}},
        {"UTF-8 mark over bytes that are not UTF-8", "\xEF\xBB\xBF\xE9\n", u"\u00e9", 1,
         "\xEF\xBB\xBF\xE9\n\xC3\xA9\n", {u"\ufffd", u"\u00e9"}},
        // A cut four-byte sequence, whose one replacement character is as long as the sequence was.
        {"Latin-1 close to UTF-8", "\xF0\x90\x80\n", u"\u00e9", 1, "\xF0\x90\x80\n\xE9\n",
         {u"\u00f0\u0090\u0080", u"\u00e9"}},
        {"part of the UTF-8 mark", "\xEF\xBB", u"\u00e9", 1, "\xEF\xBB\n\xE9", {u"\u00ef\u00bb", u"\u00e9"}},
        {"the first byte of a UTF-16 mark", "\xFF", u"\u00fe", 1, "\xFF\n\xFE", {u"\u00ff", u"\u00fe"}},
        {"the second byte of a UTF-16 mark", "\xFE", u"\u00ff", 1, "\xFE\n\xFF", {u"\u00fe", u"\u00ff"}},
    };
    for (const FAddCase& Case : Cases)
    {
        ExpectAdded(Case);
    }
}

TEST_F(Drawerkit_Text, AFileOfOnlyAMarkHasNoLineToAddTo)
{
    const std::string Files[] = {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF", "\xFF\xFE" "a"};
    for (const std::string& Bytes : Files)
    {
        Write("t.txt", Bytes);
        EXPECT_FALSE(UDrawerkitBPLibrary::AppendStringArrayToFile(Path("t.txt"), {TEXT("y")}, false)) << Bytes;
        EXPECT_FALSE(UDrawerkitBPLibrary::InsertStringArrayToFile(Path("t.txt"), {TEXT("y")}, 0)) << Bytes;
        EXPECT_EQ(Read("t.txt"), Bytes);
    }
}
