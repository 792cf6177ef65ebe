#include "TempFolderTest.h"
#include "TextBytes.h"

#include "Misc/FileHelper.h"

#include <sys/resource.h>

#include <csignal>
#include <vector>

namespace
{
    // Turns the lines into standard strings in UTF-8, which GoogleTest can compare as a whole and
    // print on failure.
    std::vector<std::string> Utf8Lines(const TArray<FString>& Lines)
    {
        std::vector<std::string> Result;
        for (const FString& Line : Lines)
        {
            Result.push_back(Line.ToUtf8());
        }
        return Result;
    }

    using Strings = std::vector<std::string>;

    std::vector<std::u16string> Units(const TArray<FString>& Lines)
    {
        std::vector<std::u16string> Result;
        for (const FString& Line : Lines)
        {
            Result.emplace_back(*Line, size_t(Line.Len()));
        }
        return Result;
    }
}

class Host_FileHelper : public FTempFolderTest
{
};

TEST_F(Host_FileHelper, ReadsLinesInEveryEncodingAndLineEnding)
{
    // An ending closes a line and does not open another, so two endings, x and two more endings
    // give four lines: two empty ones, x and one empty. In the Latin-1 row the byte E9 is followed
    // by a line feed, which is not valid UTF-8, so it must be read as a single character.
    const struct
    {
        const char* Name;
        std::string Bytes;
        Strings Lines;
    } Cases[] = {
        {"empty", "", {}},
        {"no final ending", "a\nb", {"a", "b"}},
        {"final ending", "a\nb\n", {"a", "b"}},
        {"CRLF", "a\r\nb\r\n", {"a", "b"}},
        {"lone CR", "a\rb", {"a", "b"}},
        {"empty lines kept", "\n\nx\n\n", {"", "", "x", ""}},
        {"UTF-8", "caf\xC3\xA9\n", {"caf\xC3\xA9"}},
        {"UTF-8 mark", "\xEF\xBB\xBFna\xC3\xAFve\r\n", {"na\xC3\xAFve"}},
        {"Latin-1", "caf\xE9\n", {"caf\xC3\xA9"}},
        {"UTF-16 LE", Utf16LE(u"\u00e9t\u00e9\r\nx\u20ac", true), {"\xC3\xA9t\xC3\xA9", "x\xE2\x82\xAC"}},
        {"UTF-16 BE", Utf16BE(u"\u00e9\nz"), {"\xC3\xA9", "z"}},
    };
    for (const auto& Case : Cases)
    {
        Write("in.txt", Case.Bytes);
        // The old entry must vanish: loading replaces the contents of the array, even when the
        // file is empty.
        TArray<FString> Lines = {TEXT("stale")};
        ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path("in.txt"))) << Case.Name;
        EXPECT_EQ(Utf8Lines(Lines), Case.Lines) << Case.Name;
    }
    TArray<FString> Untouched;
    EXPECT_FALSE(FFileHelper::LoadFileToStringArray(Untouched, *Path("missing.txt")));
    FString Text;
    EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Path()));
}

TEST_F(Host_FileHelper, LoadsWholeFilesAsTextAndBytes)
{
    // The literal is split in two because a hexadecimal escape takes in every hex digit that
    // follows, and the letter a would otherwise become part of the last byte.
    Write("in.txt", "\xEF\xBB\xBF" "a\r\nb");
    FString Text;
    ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Path("in.txt")));
    // Loading as text drops the mark but leaves the CRLF alone; endings are removed only when
    // loading into lines.
    EXPECT_EQ(Utf8(Text), "a\r\nb");
    TArray<uint8> Bytes;
    ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *Path("in.txt")));
    // Loading as bytes keeps everything: 3 bytes of mark and 4 of text.
    EXPECT_EQ(Bytes.Num(), 7);
    EXPECT_EQ(Bytes[0], 0xEF);
    Write("empty.txt", "");
    // Text still holds the previous file, so an empty result shows that it was overwritten.
    ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Path("empty.txt")));
    EXPECT_TRUE(Text.IsEmpty());
}

TEST_F(Host_FileHelper, SavesInTheChosenEncoding)
{
    using EEncodingOptions = FFileHelper::EEncodingOptions;
    // AutoDetect writes plain bytes for ASCII text and marked little-endian UTF-16 for anything
    // beyond. ForceAnsi keeps U+00E9 as the byte E9 but has no byte for the euro sign, which
    // becomes a question mark.
    const struct
    {
        const char* Name;
        const TCHAR* Text;
        EEncodingOptions Encoding;
        std::string Bytes;
    } Cases[] = {
        {"auto, plain", TEXT("ab"), EEncodingOptions::AutoDetect, "ab"},
        {"auto, beyond ASCII", TEXT("\u00e9"), EEncodingOptions::AutoDetect, Utf16LE(u"\u00e9", true)},
        {"ANSI", TEXT("\u00e9\u20ac"), EEncodingOptions::ForceAnsi, "\xE9?"},
        {"Unicode", TEXT("a"), EEncodingOptions::ForceUnicode, Utf16LE(u"a", true)},
        {"UTF-8", TEXT("\u00e9"), EEncodingOptions::ForceUTF8, "\xEF\xBB\xBF\xC3\xA9"},
        {"UTF-8 without mark", TEXT("\u00e9"), EEncodingOptions::ForceUTF8WithoutBOM, "\xC3\xA9"},
    };
    for (const auto& Case : Cases)
    {
        ASSERT_TRUE(FFileHelper::SaveStringToFile(Case.Text, *Path("out.txt"), Case.Encoding)) << Case.Name;
        EXPECT_EQ(Read("out.txt"), Case.Bytes) << Case.Name;
    }
}

TEST_F(Host_FileHelper, SavedLinesReadBackAsTheyWere)
{
    // The accented line takes the text beyond ASCII, so loading must recognise whichever encoding
    // the save picked, and the empty line must not be lost.
    const TArray<FString> Lines = {TEXT("first"), TEXT(""), TEXT("d\u00e9j\u00e0 vu"), TEXT("last")};
    ASSERT_TRUE(FFileHelper::SaveStringArrayToFile(Lines, *Path("lines.txt")));
    TArray<FString> Loaded;
    ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Loaded, *Path("lines.txt")));
    EXPECT_EQ(Utf8Lines(Loaded), Utf8Lines(Lines));
    ASSERT_TRUE(FFileHelper::SaveStringArrayToFile({TEXT("a"), TEXT("b")}, *Path("ab.txt")));
    // The last line gets an ending too.
    EXPECT_EQ(Read("ab.txt"), "a\nb\n");
}

// Far more than one piece of reading or writing, with characters of every length at every offset.
TEST_F(Host_FileHelper, LargeFilesReadAndWriteWhole)
{
    const auto Widened = [](const std::string& Bytes) {
        std::u16string Text;
        for (const char Byte : Bytes)
        {
            Text += char16_t(uint8(Byte));
        }
        return Text;
    };
    struct FCase
    {
        const char* Name;
        std::string Bytes;
        std::vector<std::u16string> Lines;
    };
    FCase Utf8{"UTF-8", "", {}};
    FCase Latin1{"Latin-1", "", {}};
    FCase Ascii{"ASCII", "", {}};
    // Valid UTF-8 up to its very end, where one byte makes all of it Latin-1.
    FCase LateLatin1{"Latin-1 found at the end", "", {}};
    for (int32 Index = 0; Utf8.Bytes.size() < (size_t(1) << 20); ++Index)
    {
        const std::string Number = std::to_string(Index) + std::string(size_t(Index % 37), 'x');
        const std::string Line = "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80 " + Number;
        Utf8.Bytes += Line + "\r\n";
        Utf8.Lines.push_back(u"caf\u00e9 \u20ac\U0001F600 " + Widened(Number));
        LateLatin1.Lines.push_back(Widened(Line));
        Latin1.Bytes += "caf\xE9 " + Number + "\n";
        Latin1.Lines.push_back(u"caf\u00e9 " + Widened(Number));
        Ascii.Bytes += Number + "\n";
        Ascii.Lines.push_back(Widened(Number));
    }
    LateLatin1.Bytes = Utf8.Bytes + "\xE9";
    LateLatin1.Lines.push_back(u"\u00e9");
    for (const FCase* Case : {&Utf8, &Latin1, &Ascii, &LateLatin1})
    {
        Write("big.txt", Case->Bytes);
        TArray<FString> Lines;
        ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Path("big.txt"))) << Case->Name;
        EXPECT_TRUE(Units(Lines) == Case->Lines) << Case->Name;
        FString Text;
        ASSERT_TRUE(FFileHelper::LoadFileToString(Text, *Path("big.txt"))) << Case->Name;
        TArray<FString> TextLines;
        FFileHelper::SplitLines(*Text, Text.Len(), TextLines);
        EXPECT_TRUE(Units(TextLines) == Case->Lines) << Case->Name;

        // Saved as one string of the lines would be: UTF-16 LE with its mark, or single bytes for plain ASCII.
        ASSERT_TRUE(FFileHelper::SaveStringArrayToFile(Lines, *Path("saved.txt"))) << Case->Name;
        std::string Expected = Case == &Ascii ? "" : "\xFF\xFE";
        for (const std::u16string& Line : Case->Lines)
        {
            Expected += Case == &Ascii ? std::string(Line.begin(), Line.end()) + "\n" : Utf16LE(Line + u"\n", false);
        }
        EXPECT_TRUE(Read("saved.txt") == Expected) << Case->Name;
    }
}

TEST_F(Host_FileHelper, AFailedSaveLeavesTheOldFileWhole)
{
    Write("keep.txt", "the old content");
    // Writes beyond this many bytes fail with EFBIG instead of ending the process.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Old), 0);
    rlimit Small = Old;
    Small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
    const TArray<uint8> Big = TArray<uint8>(std::vector<uint8>(4096, 'x').data(), 4096);
    const bool bSaved = FFileHelper::SaveArrayToFile(Big, *Path("keep.txt"));
    // Lines are written in pieces; one that fails after others were written fails the save.
    TArray<FString> ManyLines;
    ManyLines.Init(FString(TEXT("a line that is written in one of many pieces")), 100000);
    const bool bLinesSaved = FFileHelper::SaveStringArrayToFile(ManyLines, *Path("keep.txt"));
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
    EXPECT_FALSE(bSaved);
    EXPECT_FALSE(bLinesSaved);
    EXPECT_EQ(Read("keep.txt"), "the old content");
    size_t Entries = 0;
    for (const auto& Entry : std::filesystem::directory_iterator(Root))
    {
        (void)Entry;
        ++Entries;
    }
    EXPECT_EQ(Entries, 1u);
}
