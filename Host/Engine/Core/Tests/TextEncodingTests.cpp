#include "Misc/FileHelper.h"
#include "Misc/TextEncoding.h"
#include "TextBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace UE::Core::Private;

namespace
{
    using Lines16 = std::vector<std::u16string>;

    Lines16 Units(const TArray<FString>& Lines)
    {
        Lines16 Result;
        for (const FString& Line : Lines)
        {
            Result.emplace_back(*Line, Line.Len());
            // Callers hand lines on as C strings.
            EXPECT_EQ((*Line)[Line.Len()], TCHAR(0));
        }
        return Result;
    }

    // Reads the bytes cut before each offset in Cuts, starting over as Latin-1 when the reader says so.
    Lines16 ReadInPieces(const std::string& Bytes, const std::vector<size_t>& Cuts)
    {
        TArray<FString> Lines;
        for (const bool bLatin1 : {false, true})
        {
            FTextLineReader Reader(Lines, bLatin1);
            bool bValid = true;
            size_t Start = 0;
            for (size_t Index = 0; Index <= Cuts.size() && bValid; ++Index)
            {
                const size_t End = Index < Cuts.size() ? Cuts[Index] : Bytes.size();
                bValid = Reader.Read(reinterpret_cast<const uint8*>(Bytes.data()) + Start, int64(End - Start));
                Start = End;
            }
            if (bValid && Reader.Finish())
            {
                break;
            }
        }
        return Units(Lines);
    }

    struct FTextCase
    {
        const char* Name;
        std::string Bytes;
        Lines16 Lines;
    };

    const FTextCase TextCases[] = {
        {"UTF-8", "caf\xC3\xA9\r\n\xE2\x82\xAC\xF0\x9F\x98\x80\rz\n\nend", {u"caf\u00e9", u"\u20ac\U0001F600", u"z", u"", u"end"}},
        {"UTF-8 mark", "\xEF\xBB\xBF\xC3\xA9\r\nx", {u"\u00e9", u"x"}},
        {"UTF-8 mark over bytes that are not UTF-8", "\xEF\xBB\xBF" "a\xE9\n\xF0\x9F", {u"a\ufffd", u"\ufffd"}},
        {"a second mark is a character", "\xEF\xBB\xBF\xEF\xBB\xBFx", {u"\ufeffx"}},
        {"Latin-1", "caf\xE9\r\nna\xEFve\r", {u"caf\u00e9", u"na\u00efve"}},
        {"Latin-1 found late", "abc\r\n\xC3\xA9\r\n\xE9", {u"abc", u"\u00c3\u00a9", u"\u00e9"}},
        {"UTF-16 LE", Utf16LE(u"\u00e9\u20ac\r\n\U0001F600\rx\u0a0d\n"), {u"\u00e9\u20ac", u"\U0001F600", u"x\u0a0d"}},
        {"UTF-16 BE", Utf16BE(u"\u00e9\u0d0a\r\n\U0001F600\n\u0100") + "Z", {u"\u00e9\u0d0a", u"\U0001F600", u"\u0100"}},
        {"only a UTF-8 mark", "\xEF\xBB\xBF", {}},
        {"only a UTF-16 LE mark", "\xFF\xFE", {}},
        {"only a UTF-16 BE mark", "\xFE\xFF", {}},
        {"a UTF-16 mark and an odd byte", "\xFF\xFE" "a", {}},
        {"part of the UTF-8 mark", "\xEF\xBB", {u"\u00ef\u00bb"}},
        {"one byte of a UTF-16 mark", "\xFE", {u"\u00fe"}},
        {"empty", "", {}},
        // Lines of plain ASCII take a shorter way once the first bytes have shown there is no mark; these lines
        // are just not plain.
        {"a line that starts with a carriage return", "abc\nde\n\rb\n", {u"abc", u"de", u"", u"b"}},
        {"carriage returns before a line feed", "abc\n\r\r\n", {u"abc", u"", u""}},
        {"a lone carriage return inside a line", "abc\na\rb\n", {u"abc", u"a", u"b"}},
        {"Latin-1 at a line's start", "abc\n\xE9z\n", {u"abc", u"\u00e9z"}},
        {"the lowest byte beyond ASCII", "abc\n\x80\n\xC3\xA9\n", {u"abc", u"\u0080", u"\u00c3\u00a9"}},
        {"almost a UTF-8 mark", "x\xBB\xBF", {u"x\u00bb\u00bf"}},
    };
}

TEST(Host_TextEncoding, LinesDoNotDependOnWherePiecesOfTheBytesEnd)
{
    for (const FTextCase& Case : TextCases)
    {
        EXPECT_EQ(ReadInPieces(Case.Bytes, {}), Case.Lines) << Case.Name;
        std::vector<size_t> EveryByte;
        for (size_t Cut = 0; Cut <= Case.Bytes.size(); ++Cut)
        {
            EXPECT_EQ(ReadInPieces(Case.Bytes, {Cut}), Case.Lines) << Case.Name << ", cut at " << Cut;
            EveryByte.push_back(Cut);
        }
        EXPECT_EQ(ReadInPieces(Case.Bytes, EveryByte), Case.Lines) << Case.Name << ", a byte at a time";
    }
}

TEST(Host_TextEncoding, BytesToLinesAndToTextAgree)
{
    for (const FTextCase& Case : TextCases)
    {
        TArray<FString> Lines = {TEXT("stale")};
        FFileHelper::BufferToStringArray(Lines, reinterpret_cast<const uint8*>(Case.Bytes.data()),
                                         int32(Case.Bytes.size()));
        EXPECT_EQ(Units(Lines), Case.Lines) << Case.Name;
        FString Text;
        FFileHelper::BufferToString(Text, reinterpret_cast<const uint8*>(Case.Bytes.data()), int32(Case.Bytes.size()));
        TArray<FString> Split;
        FFileHelper::SplitLines(*Text, Text.Len(), Split);
        EXPECT_EQ(Units(Split), Case.Lines) << Case.Name;
    }
}

TEST(Host_TextEncoding, EncodesEveryEncoding)
{
    const std::u16string Text = u"a\u0080\u00e9\u20ac\U0001F600";
    const struct
    {
        ETextEncoding Encoding;
        std::string Mark;
        std::string Bytes;
    } Cases[] = {
        {ETextEncoding::Utf8, "\xEF\xBB\xBF", "a\xC2\x80\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {ETextEncoding::Latin1, "", "a\x80\xE9??"},
        {ETextEncoding::Utf16LE, "\xFF\xFE", Utf16LE(Text, false)},
        {ETextEncoding::Utf16BE, "\xFE\xFF", Utf16BE(Text, false)},
    };
    for (const auto& Case : Cases)
    {
        TArray<uint8> Bytes;
        AppendByteOrderMark(Case.Encoding, Bytes);
        EncodeText(Text.data(), int32(Text.size()), Case.Encoding, Bytes);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bytes.GetData()), size_t(Bytes.Num())), Case.Mark + Case.Bytes)
            << int(Case.Encoding);
    }
}
