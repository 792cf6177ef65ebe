/*
 * Pins down the behaviour of FString, from its storage and comparison rules through searching,
 * cutting and splitting to reading and writing numbers. Each test stands alone, and many run a
 * table of sources and expected results through one loop. The equality operators ignore case, so
 * checks where case matters use Equals or compare the UTF-8 form instead. Positions and lengths
 * count 16-bit units, and out-of-range requests to the cutting functions are clamped, whereas
 * indexing outside the string ends the process.
 */
#include "Containers/UnrealString.h"

#include <gtest/gtest.h>

TEST(Host_String, EmptyStringsHoldNoMemoryAndNeverGiveNull)
{
    // Five ways to arrive at an empty string, including a null pointer and a length of zero over
    // text that is not empty. They must be indistinguishable afterwards.
    const FString Cases[] = {FString(), FString(TEXT("")), FString(static_cast<const TCHAR*>(nullptr)), FString(""), FString(0, TEXT("abc"))};
    for (const FString& Str : Cases)
    {
        ASSERT_NE(*Str, nullptr);
        EXPECT_EQ((*Str)[0], TEXT('\0'));
        EXPECT_EQ(Str.Len(), 0);
        EXPECT_TRUE(Str.IsEmpty());
        // An empty string stores no terminator, so its array has 0 elements and not 1. The pointer
        // checked above must therefore come from somewhere other than this array.
        EXPECT_EQ(Str.GetCharArray().Num(), 0);
    }
}

TEST(Host_String, CharArrayEndsWithTheTerminator)
{
    const FString Str(TEXT("abc"));
    const TArray<TCHAR>& Chars = Str.GetCharArray();
    // Once there is text, the array is one longer than Len: three characters and the terminator.
    ASSERT_EQ(Chars.Num(), 4);
    EXPECT_EQ(Chars[3], TEXT('\0'));
    EXPECT_EQ(Str.Len(), 3);
}

TEST(Host_String, NarrowTextIsUtf8)
{
    const FString Str("gr\xc3\xbc\xc3\x9f \xf0\x9f\x98\x80");
    EXPECT_EQ(Str, FString(TEXT("gr\x00fc\x00df \xD83D\xDE00")));
    // The 11 narrow bytes become 7 units: g, r, two accented letters, a space, and a surrogate
    // pair for the one character outside the 16-bit range.
    EXPECT_EQ(Str.Len(), 7);
}

TEST(Host_String, OperatorsIgnoreCaseAndEqualsTakesTheRule)
{
    const FString Upper(TEXT("Build Gun"));
    const FString Lower(TEXT("build gun"));
    EXPECT_TRUE(Upper == Lower);
    EXPECT_FALSE(Upper != Lower);
    EXPECT_TRUE(Upper == TEXT("BUILD GUN"));
    EXPECT_TRUE(TEXT("BUILD GUN") == Upper);
    // Equals respects case unless told otherwise, the opposite of the operators above.
    EXPECT_FALSE(Upper.Equals(Lower));
    EXPECT_TRUE(Upper.Equals(Lower, ESearchCase::IgnoreCase));
    EXPECT_EQ(Upper.Compare(Lower, ESearchCase::IgnoreCase), 0);
    EXPECT_LT(Upper.Compare(Lower), 0);
    // Ordering ignores case as well. By character code B (66) would come before a (97), and both
    // of these results would flip.
    EXPECT_TRUE(FString(TEXT("apple")) < FString(TEXT("Banana")));
    EXPECT_FALSE(FString(TEXT("Banana")) < FString(TEXT("apple")));
    EXPECT_TRUE(FString(TEXT("\x00C4rger")) == FString(TEXT("\x00E4RGER")));
    // Strings that compare equal must hash alike, or a hashed container could miss a key written
    // in another case.
    EXPECT_EQ(GetTypeHash(Upper), GetTypeHash(Lower));
}

TEST(Host_String, ConcatenatesAndJoinsPaths)
{
    FString Str(TEXT("ab"));
    Str += TEXT("cd");
    Str += FString(TEXT("ef"));
    Str += TEXT('g');
    EXPECT_EQ(Str, TEXT("abcdefg"));
    EXPECT_EQ(FString(TEXT("x")) + TEXT("y") + FString(TEXT("z")) + TEXT('!'), TEXT("xyz!"));
    EXPECT_EQ(TEXT("pre") + FString(TEXT("fix")), TEXT("prefix"));
    // The operator adds a slash only where the left side lacks one, and adds none after an empty
    // left side, so a relative name stays relative.
    EXPECT_EQ(FString(TEXT("/tmp")) / TEXT("file.txt"), TEXT("/tmp/file.txt"));
    EXPECT_EQ(FString(TEXT("/tmp/")) / TEXT("file.txt"), TEXT("/tmp/file.txt"));
    EXPECT_EQ(FString() / TEXT("file.txt"), TEXT("file.txt"));

    FString Self(TEXT("echo"));
    // The source is the string's own buffer, which may move or grow while it is being appended.
    // Doubling echo gives echoecho, and the two characters from position 2, ho, then make
    // echoechoho.
    Self += Self;
    Self.Append(*Self + 2, 2);
    EXPECT_EQ(Self, TEXT("echoechoho"));
}

TEST(Host_String, FindsWithCaseDirectionAndStart)
{
    struct FCase
    {
        const TCHAR* SubStr;
        ESearchCase::Type SearchCase;
        ESearchDir::Type SearchDir;
        int32 Start;
        int32 Expected;
    };
    const FString Haystack(TEXT("Abc abc ABC"));
    // The three copies of abc start at 0, 4 and 8. INDEX_NONE searches from the natural end for
    // the direction. Searching backwards from 10, a match must finish by position 10; the copy at
    // 8 finishes at 11, so 4 is found. A negative start counts as 0, a forward start past the end
    // finds nothing, and an empty needle matches where the search begins.
    const FCase Cases[] = {
        {TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, 0},
        {TEXT("abc"), ESearchCase::CaseSensitive, ESearchDir::FromStart, INDEX_NONE, 4},
        {TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, INDEX_NONE, 8},
        {TEXT("abc"), ESearchCase::CaseSensitive, ESearchDir::FromEnd, INDEX_NONE, 4},
        {TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 1, 4},
        {TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, 10, 4},
        {TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromStart, 50, INDEX_NONE},
        {TEXT("abc"), ESearchCase::IgnoreCase, ESearchDir::FromStart, -3, 0},
        {TEXT("xyz"), ESearchCase::IgnoreCase, ESearchDir::FromStart, INDEX_NONE, INDEX_NONE},
        {TEXT("Abc abc ABC!"), ESearchCase::IgnoreCase, ESearchDir::FromEnd, INDEX_NONE, INDEX_NONE},
        {TEXT(""), ESearchCase::IgnoreCase, ESearchDir::FromStart, 2, 2},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Haystack.Find(Case.SubStr, Case.SearchCase, Case.SearchDir, Case.Start), Case.Expected)
            << FString(Case.SubStr).ToUtf8() << " from " << Case.Start;
    }
    EXPECT_TRUE(Haystack.Contains(TEXT("ABC ABC")));
    EXPECT_FALSE(Haystack.Contains(TEXT("ABC ABC"), ESearchCase::CaseSensitive));
    int32 Index = 0;
    EXPECT_TRUE(Haystack.FindChar(TEXT('b'), Index));
    EXPECT_EQ(Index, 1);
    EXPECT_TRUE(Haystack.FindLastChar(TEXT('b'), Index));
    EXPECT_EQ(Index, 5);
    // A failed search overwrites the out parameter with INDEX_NONE, so the earlier 5 does not
    // survive.
    EXPECT_FALSE(Haystack.FindChar(TEXT('z'), Index));
    EXPECT_EQ(Index, INDEX_NONE);
}

TEST(Host_String, StartsAndEndsWithIgnoreCaseByDefault)
{
    const FString Str(TEXT("Hologram.Foundation"));
    EXPECT_TRUE(Str.StartsWith(TEXT("HOLO")));
    EXPECT_FALSE(Str.StartsWith(TEXT("HOLO"), ESearchCase::CaseSensitive));
    EXPECT_TRUE(Str.EndsWith(TEXT(".foundation")));
    // The suffix is one character longer than the string, which must give false without looking in
    // front of the text.
    EXPECT_FALSE(Str.EndsWith(TEXT("Hologram.Foundation!")));
    EXPECT_TRUE(Str.StartsWith(TEXT("")));

    FString Trimmed = Str;
    // Removal follows the same rule on case: taking off the prefix leaves Foundation, and taking
    // off ATION leaves Found. The failed removal in between the last check and this one changes
    // nothing.
    EXPECT_TRUE(Trimmed.RemoveFromStart(TEXT("hologram.")));
    EXPECT_TRUE(Trimmed.RemoveFromEnd(TEXT("ATION")));
    EXPECT_FALSE(Trimmed.RemoveFromEnd(TEXT("xyz")));
    EXPECT_EQ(Trimmed, TEXT("Found"));
}

TEST(Host_String, ReplacesIgnoringCaseByDefault)
{
    struct FCase
    {
        const TCHAR* Source;
        const TCHAR* From;
        const TCHAR* To;
        ESearchCase::Type SearchCase;
        const TCHAR* Expected;
        int32 ExpectedCount;
    };
    // The scan goes on behind each match and does not look into replaced text: aaa has one aa with
    // an a left over, and abc grows to abcabc only once. An empty search text matches nothing, so
    // the source comes back unchanged with a count of 0.
    const FCase Cases[] = {
        {TEXT("a-A-a"), TEXT("a"), TEXT("bb"), ESearchCase::IgnoreCase, TEXT("bb-bb-bb"), 3},
        {TEXT("a-A-a"), TEXT("a"), TEXT("bb"), ESearchCase::CaseSensitive, TEXT("bb-A-bb"), 2},
        {TEXT("aaa"), TEXT("aa"), TEXT("b"), ESearchCase::IgnoreCase, TEXT("ba"), 1},
        {TEXT("abc"), TEXT("abc"), TEXT("abcabc"), ESearchCase::IgnoreCase, TEXT("abcabc"), 1},
        {TEXT("abc"), TEXT(""), TEXT("x"), ESearchCase::IgnoreCase, TEXT("abc"), 0},
        {TEXT("a\\b\\c"), TEXT("\\"), TEXT("/"), ESearchCase::IgnoreCase, TEXT("a/b/c"), 2},
        {TEXT("remove me"), TEXT(" me"), TEXT(""), ESearchCase::IgnoreCase, TEXT("remove"), 1},
    };
    for (const FCase& Case : Cases)
    {
        const FString Source(Case.Source);
        // Compared as UTF-8 because the equality operator ignores case and would not tell bb-A-bb
        // from bb-a-bb.
        EXPECT_EQ(Source.Replace(Case.From, Case.To, Case.SearchCase).ToUtf8(), FString(Case.Expected).ToUtf8());
        FString Inline(Case.Source);
        EXPECT_EQ(Inline.ReplaceInline(Case.From, Case.To, Case.SearchCase), Case.ExpectedCount);
        EXPECT_TRUE(Inline.Equals(Case.Expected));
    }
    FString Chars(TEXT("a.b.C"));
    // Single characters are replaced without regard to case too, so the small c finds the capital
    // one.
    Chars.ReplaceCharInline(TEXT('c'), TEXT('x'));
    EXPECT_EQ(Chars.ToUtf8(), "a.b.x");
}

TEST(Host_String, ParseIntoArrayDropsEmptyPiecesWhenCulling)
{
    struct FCase
    {
        const TCHAR* Source;
        const TCHAR* Delim;
        bool bCullEmpty;
        TArray<FString> Expected;
    };
    // Without culling, a trailing delimiter adds a last empty piece, so a,b,,c, gives five, and an
    // empty source gives one. Delimiters match as a whole and with their case: a single colon does
    // not split at a double one, and X is not x. Pieces keep their blanks, and an empty delimiter
    // returns the source in one piece.
    const FCase Cases[] = {
        {TEXT("a,b,,c,"), TEXT(","), true, {TEXT("a"), TEXT("b"), TEXT("c")}},
        {TEXT("a,b,,c,"), TEXT(","), false, {TEXT("a"), TEXT("b"), TEXT(""), TEXT("c"), TEXT("")}},
        {TEXT(",,,"), TEXT(","), true, {}},
        {TEXT(""), TEXT(","), true, {}},
        {TEXT(""), TEXT(","), false, {TEXT("")}},
        {TEXT("one::two:three"), TEXT("::"), true, {TEXT("one"), TEXT("two:three")}},
        {TEXT(" padded , kept "), TEXT(","), true, {TEXT(" padded "), TEXT(" kept ")}},
        {TEXT("aXbxc"), TEXT("x"), true, {TEXT("aXb"), TEXT("c")}},
        {TEXT("whole"), TEXT(""), true, {TEXT("whole")}},
    };
    for (const FCase& Case : Cases)
    {
        // Begins with an old element to show that the array is emptied before the pieces are
        // added.
        TArray<FString> Pieces = {TEXT("stale")};
        const int32 Count = FString(Case.Source).ParseIntoArray(Pieces, Case.Delim, Case.bCullEmpty);
        EXPECT_EQ(Count, Pieces.Num());
        EXPECT_EQ(Pieces, Case.Expected) << FString(Case.Source).ToUtf8();
    }
}

TEST(Host_String, ParsesLinesAndWhitespace)
{
    TArray<FString> Lines;
    // A carriage return with a line feed is one break, and either of them alone is one too. Empty
    // lines are dropped by default, so the double line feed adds no fifth line.
    EXPECT_EQ(FString(TEXT("one\r\ntwo\n\nthree\rfour")).ParseIntoArrayLines(Lines), 4);
    EXPECT_EQ(Lines, (TArray<FString>{TEXT("one"), TEXT("two"), TEXT("three"), TEXT("four")}));
    // Keeping empty lines gives 3. Treating the two characters of each break separately would give
    // 5.
    EXPECT_EQ(FString(TEXT("one\r\n\r\ntwo")).ParseIntoArrayLines(Lines, false), 3);
    EXPECT_EQ(Lines, (TArray<FString>{TEXT("one"), TEXT(""), TEXT("two")}));

    TArray<FString> Words;
    // The semicolon is added to the blanks and does not replace them. The leading, trailing and
    // doubled blanks produce no empty words.
    EXPECT_EQ(FString(TEXT(" drwxr-xr-x  2 ftp\tftp;x ")).ParseIntoArrayWS(Words, TEXT(";")), 5);
    EXPECT_EQ(Words, (TArray<FString>{TEXT("drwxr-xr-x"), TEXT("2"), TEXT("ftp"), TEXT("ftp"), TEXT("x")}));

    FString Self(TEXT("a b"));
    TArray<FString> Unrelated;
    Self.ParseIntoArrayWS(Unrelated);
    EXPECT_EQ(Unrelated.Num(), 2);
}

TEST(Host_String, TrimsWhitespaceAndQuotes)
{
    struct FCase
    {
        const TCHAR* Source;
        const TCHAR* Start;
        const TCHAR* End;
        const TCHAR* Both;
    };
    // The no-break space and the ideographic space count as whitespace, while blanks inside the
    // text are kept. Text made only of blanks becomes empty from either side.
    const FCase Cases[] = {
        {TEXT("  a b  "), TEXT("a b  "), TEXT("  a b"), TEXT("a b")},
        {TEXT("\t\r\n x \x00A0\x3000"), TEXT("x \x00A0\x3000"), TEXT("\t\r\n x"), TEXT("x")},
        {TEXT("   "), TEXT(""), TEXT(""), TEXT("")},
        {TEXT(""), TEXT(""), TEXT(""), TEXT("")},
        {TEXT("none"), TEXT("none"), TEXT("none"), TEXT("none")},
    };
    for (const FCase& Case : Cases)
    {
        const FString Source(Case.Source);
        EXPECT_TRUE(Source.TrimStart().Equals(Case.Start));
        EXPECT_TRUE(Source.TrimEnd().Equals(Case.End));
        EXPECT_TRUE(Source.TrimStartAndEnd().Equals(Case.Both));
        FString Inline(Case.Source);
        Inline.TrimStartAndEndInline();
        EXPECT_TRUE(Inline.Equals(Case.Both));
    }

    struct FQuoteCase
    {
        const TCHAR* Source;
        const TCHAR* Expected;
        bool bRemoved;
    };
    // At most one quote is removed from each end, and the ends need not match: a single quote
    // becomes empty, and three quotes leave one.
    const FQuoteCase QuoteCases[] = {
        {TEXT("\"quoted\""), TEXT("quoted"), true}, {TEXT("\"open"), TEXT("open"), true},
        {TEXT("close\""), TEXT("close"), true},     {TEXT("\""), TEXT(""), true},
        {TEXT("bare"), TEXT("bare"), false},        {TEXT("\"\"\""), TEXT("\""), true},
    };
    for (const FQuoteCase& Case : QuoteCases)
    {
        // Starts as the opposite of the expected value, so a call that forgot to write the flag
        // would fail.
        bool bRemoved = !Case.bRemoved;
        EXPECT_TRUE(FString(Case.Source).TrimQuotes(&bRemoved).Equals(Case.Expected)) << FString(Case.Source).ToUtf8();
        EXPECT_EQ(bRemoved, Case.bRemoved);
    }
}

TEST(Host_String, PiecesClampToTheString)
{
    const FString Str(TEXT("abcdef"));
    struct FCase
    {
        FString Actual;
        const TCHAR* Expected;
    };
    // Mid(-2, 4) covers positions -2 to 1, and only the part inside the string remains: ab, not
    // abcd. With a count of 0x7fffffff, start plus count would overflow an int32, yet the result
    // must still be f. Negative counts take or remove nothing.
    const FCase Cases[] = {
        {Str.Left(2), TEXT("ab")},       {Str.Left(-1), TEXT("")},         {Str.Left(99), TEXT("abcdef")},
        {Str.Right(2), TEXT("ef")},      {Str.Right(99), TEXT("abcdef")},  {Str.Mid(2), TEXT("cdef")},
        {Str.Mid(2, 2), TEXT("cd")},     {Str.Mid(-2, 4), TEXT("ab")},     {Str.Mid(5, 0x7fffffff), TEXT("f")},
        {Str.Mid(9), TEXT("")},          {Str.LeftChop(2), TEXT("abcd")},  {Str.LeftChop(99), TEXT("")},
        {Str.RightChop(2), TEXT("cdef")}, {Str.RightChop(-1), TEXT("abcdef")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(Case.Actual.Equals(Case.Expected)) << Case.Actual.ToUtf8();
    }

    FString Inline = Str;
    // Each call works on what the one before left: bcd, bc, c and then, with more to chop than
    // there is, an empty string.
    Inline.MidInline(1, 3);
    EXPECT_EQ(Inline, TEXT("bcd"));
    Inline.LeftInline(2);
    EXPECT_EQ(Inline, TEXT("bc"));
    Inline.RightChopInline(1);
    EXPECT_EQ(Inline, TEXT("c"));
    Inline.LeftChopInline(5);
    EXPECT_TRUE(Inline.IsEmpty());
}

TEST(Host_String, SplitsAtTheFirstOrLastMatch)
{
    const FString Str(TEXT("key=value=more"));
    FString Left;
    FString Right;
    ASSERT_TRUE(Str.Split(TEXT("="), &Left, &Right));
    EXPECT_EQ(Left, TEXT("key"));
    EXPECT_EQ(Right, TEXT("value=more"));
    ASSERT_TRUE(Str.Split(TEXT("="), &Left, &Right, ESearchCase::IgnoreCase, ESearchDir::FromEnd));
    EXPECT_EQ(Left, TEXT("key=value"));
    EXPECT_EQ(Right, TEXT("more"));
    // Either output may be null when that side is not wanted. The match ignores case by default,
    // so VALUE finds value, and the case-sensitive call below fails.
    ASSERT_TRUE(Str.Split(TEXT("VALUE"), nullptr, &Right));
    EXPECT_EQ(Right, TEXT("=more"));
    EXPECT_FALSE(Str.Split(TEXT("VALUE"), nullptr, &Right, ESearchCase::CaseSensitive));
    EXPECT_FALSE(Str.Split(TEXT(":"), &Left, &Right));
    // A failed Split does not touch Left, which still holds the result of the search from the end.
    EXPECT_EQ(Left, TEXT("key=value"));

    FString InPlace(TEXT("a/b"));
    // The source is also the left output, so both halves must be taken before either is written.
    // Writing a first would leave nothing to cut b from.
    ASSERT_TRUE(InPlace.Split(TEXT("/"), &InPlace, &Right));
    EXPECT_EQ(InPlace, TEXT("a"));
    EXPECT_EQ(Right, TEXT("b"));
}

TEST(Host_String, ChangesCaseBeyondAscii)
{
    const FString Mixed(TEXT("Straße \x00C0\x00FF \x0100\x0101 \x03A3\x03C3\x03C2 \x0416\x0436 \x4E2D"));
    // Mapping works one character at a time and keeps the length, so the sharp s stays as it is
    // instead of becoming SS. Both small sigmas share one capital, so upper case merges them,
    // while lower case leaves the final form alone. The last character has no case.
    EXPECT_TRUE(Mixed.ToUpper().Equals(TEXT("STRAßE \x00C0\x0178 \x0100\x0100 \x03A3\x03A3\x03A3 \x0416\x0416 \x4E2D")));
    EXPECT_TRUE(Mixed.ToLower().Equals(TEXT("straße \x00E0\x00FF \x0101\x0101 \x03C3\x03C3\x03C2 \x0436\x0436 \x4E2D")));
}

TEST(Host_String, InsertsAndRemovesCharacters)
{
    FString Str(TEXT("ace"));
    Str.InsertAt(1, TEXT('b'));
    Str.InsertAt(3, FString(TEXT("d")));
    // Position 5 equals the current length, so this insertion appends; the string has grown from
    // ace through abce to abcde.
    Str.InsertAt(5, FString(TEXT("fg")));
    EXPECT_EQ(Str, TEXT("abcdefg"));
    Str.RemoveAt(1, 2);
    EXPECT_EQ(Str, TEXT("adefg"));
    Str.RemoveAt(0, Str.Len());
    EXPECT_TRUE(Str.IsEmpty());
    // Removing the last characters returns the string to its empty state without a terminator. The
    // insertion that follows has to put one back.
    EXPECT_EQ(Str.GetCharArray().Num(), 0);
    Str.InsertAt(0, TEXT('x'));
    EXPECT_EQ(Str, TEXT("x"));
    EXPECT_EQ(FString(TEXT("abc")).Reverse(), TEXT("cba"));
    EXPECT_EQ(FString::ChrN(3, TEXT('-')), TEXT("---"));
    EXPECT_EQ(FString::Chr(TEXT('q')), TEXT("q"));
    EXPECT_EQ(FString::Join(TArray<FString>{TEXT("a"), TEXT("b"), TEXT("c")}, TEXT(", ")), TEXT("a, b, c"));
    EXPECT_EQ(FString::Join(TArray<FString>{}, TEXT(", ")), TEXT(""));
}

TEST(Host_String, IsNumericFollowsTheEngineRule)
{
    struct FCase
    {
        const TCHAR* Text;
        bool bNumeric;
    };
    // The rule is an optional sign, then ASCII digits with at most one point, and at least one
    // digit in total. Exponents, hex, commas and blanks are refused, and so is the Arabic digit in
    // the last entry.
    const FCase Cases[] = {
        {TEXT("0"), true},    {TEXT("123"), true},  {TEXT("-12"), true},  {TEXT("+12"), true},  {TEXT("1.5"), true},
        {TEXT(".5"), true},   {TEXT("5."), true},   {TEXT("-0.25"), true}, {TEXT(""), false},   {TEXT("-"), false},
        {TEXT("."), false},   {TEXT("+."), false},  {TEXT("1.2.3"), false}, {TEXT("1e5"), false}, {TEXT(" 1"), false},
        {TEXT("1 "), false},  {TEXT("--1"), false}, {TEXT("0x1F"), false}, {TEXT("1,5"), false}, {TEXT("\x0661"), false},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FString(Case.Text).IsNumeric(), Case.bNumeric) << FString(Case.Text).ToUtf8();
    }
}

TEST(Host_String, WritesNumbers)
{
    struct FCase
    {
        FString Actual;
        const char* Expected;
    };
    // SanitizeFloat trims trailing zeros down to a minimum number of decimals, which is one by
    // default: 3.0 with 0 gives 3, and 3.5 with 3 gives 3.500. LexToString keeps six decimals for
    // a float, and prints a uint8 as a number and not as a character.
    const FCase Cases[] = {
        {FString::FromInt(-42), "-42"},
        {FString::SanitizeFloat(1.0), "1.0"},
        {FString::SanitizeFloat(0.5), "0.5"},
        {FString::SanitizeFloat(-2.125), "-2.125"},
        {FString::SanitizeFloat(100.0), "100.0"},
        {FString::SanitizeFloat(3.0, 0), "3"},
        {FString::SanitizeFloat(3.5, 3), "3.500"},
        {FString::SanitizeFloat(1.0, 8), "1.00000000"},
        {LexToString(true), "true"},
        {LexToString(int64(-9000000000)), "-9000000000"},
        {LexToString(uint8(200)), "200"},
        {LexToString(1.5f), "1.500000"},
        {LexToSanitizedString(1.5f), "1.5"},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Actual.ToUtf8(), Case.Expected);
    }
}

TEST(Host_String, LexParsesWholeValuesOnly)
{
    int32 Int = 7;
    EXPECT_TRUE(LexTryParseString(Int, TEXT(" 42 ")));
    EXPECT_EQ(Int, 42);
    // Blanks around the number are accepted but other leftovers are not, and 3000000000 is beyond
    // the int32 limit of 2147483647. The failures leave Int alone, so it is still 42 afterwards.
    EXPECT_FALSE(LexTryParseString(Int, TEXT("42x")));
    EXPECT_FALSE(LexTryParseString(Int, TEXT("3000000000")));
    EXPECT_FALSE(LexTryParseString(Int, TEXT("")));
    EXPECT_EQ(Int, 42);
    uint8 Byte = 0;
    EXPECT_FALSE(LexTryParseString(Byte, TEXT("256")));
    // A negative value is refused and not wrapped round to 255.
    EXPECT_FALSE(LexTryParseString(Byte, TEXT("-1")));
    EXPECT_TRUE(LexTryParseString(Byte, TEXT("255")));
    EXPECT_EQ(Byte, 255);
    double Double = 0;
    EXPECT_TRUE(LexTryParseString(Double, TEXT("-1.5e3")));
    EXPECT_EQ(Double, -1500.0);
    EXPECT_FALSE(LexTryParseString(Double, TEXT("1.5.")));
    bool bValue = false;
    EXPECT_TRUE(LexTryParseString(bValue, TEXT("TRUE")));
    EXPECT_TRUE(bValue);
    EXPECT_TRUE(LexTryParseString(bValue, TEXT("off")));
    EXPECT_FALSE(bValue);
    EXPECT_FALSE(LexTryParseString(bValue, TEXT("maybe")));

    int16 Small = 0;
    // Unlike the Try form, this one reports no failure and clamps: 99999 becomes the int16
    // maximum.
    LexFromString(Small, TEXT("99999"));
    EXPECT_EQ(Small, 32767);
    FString Str;
    LexFromString(Str, TEXT("copied"));
    EXPECT_EQ(Str, TEXT("copied"));
}

TEST(Host_String, IndexOutsideTheStringAborts)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FString Str(TEXT("abc"));
    // Storage holds a terminator at position 3, but indexing is bounded by the length, so the
    // message speaks of size 3 and not 4.
    EXPECT_DEATH((void)Str[3], "Array index out of bounds: 3 from an array of size 3");
    EXPECT_DEATH((void)FString()[0], "Array index out of bounds: 0 from an array of size 0");
}
