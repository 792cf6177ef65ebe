#include "FileFunctionsTestFolder.h"

#include "HAL/PlatformProcess.h"

#include <unistd.h>

class Quaylink_FileFunctionsFiles : public FFileFunctionsTest
{
};

TEST_F(Quaylink_FileFunctionsFiles, PathsResolveByTheirDirectoryType)
{
    // A relative path given as Absolute is taken from this directory. The expected value joins the
    // two without a slash, so the base has to end in one.
    const FString Base = FPlatformProcess::BaseDir();
    const struct
    {
        EFileFunctionsFTPClientDirectoryType Type;
        FString Given;
        FString Expected;
    } Cases[] = {
        {Absolute, TEXT("/srv/x/../files/a.txt"), TEXT("/srv/files/a.txt")},
        {Absolute, TEXT("Saved\\a.txt"), Base + TEXT("Saved/a.txt")},
        {Project, TEXT("Saved/./a.txt"), Path("Saved/a.txt")},
        {Project, TEXT(""), Path("")},
    };
    // Besides choosing the base, the call turns backslashes into slashes and folds "." and "..":
    // "/srv/x/../files/a.txt" becomes "/srv/files/a.txt". An empty project path gives the project
    // directory with a slash at its end.
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Utf8(UFileFunctionsFTPClient::getCleanDirectory(Case.Type, Case.Given)), Utf8(Case.Expected))
            << Utf8(Case.Given);
    }
}

TEST_F(Quaylink_FileFunctionsFiles, TextIsWrittenInEachEncodingAndReadBack)
{
    using EEncoding = EFileFunctionsFTPClientEncodingOptions;
    // One ASCII letter, one character that fits a single Latin-1 byte and one that does not, so
    // the encodings give different bytes.
    const FString Text = TEXT("Añ€");
    // The UTF-16 rows pass the length 8 because their zero bytes would otherwise end the string
    // early: two bytes of mark, then 41 00, F1 00 and AC 20. The literals are split before "A"
    // since it is a hex digit and would be read as part of the escape in front of it. Automatic
    // choice keeps ASCII text plain and goes to UTF-16 for the rest. ANSI loses the euro sign, so
    // that row reads back with "?".
    const struct
    {
        EEncoding Encoding;
        FString Text;
        std::string Bytes;
        const char* ReadBack;
    } Cases[] = {
        {EEncoding::E_AutoDetect, TEXT("plain"), "plain", "plain"},
        {EEncoding::E_AutoDetect, Text, std::string("\xFF\xFE" "A\0\xF1\0\xAC\x20", 8), "Añ€"},
        {EEncoding::E_ForceAnsi, Text, "A\xF1?", "Añ?"},
        {EEncoding::E_ForceUnicode, Text, std::string("\xFF\xFE" "A\0\xF1\0\xAC\x20", 8), "Añ€"},
        {EEncoding::E_ForceUTF8, Text, "\xEF\xBB\xBF" "A\xC3\xB1\xE2\x82\xAC", "Añ€"},
        {EEncoding::E_ForceUTF8WithoutBOM, Text, "A\xC3\xB1\xE2\x82\xAC", "Añ€"},
    };
    for (const auto& Case : Cases)
    {
        const int32 Encoding = int32(Case.Encoding);
        bool bSuccess = false;
        UFileFunctionsFTPClient::writeStringToFile(Project, Case.Text, TEXT("text.txt"), Case.Encoding, bSuccess);
        EXPECT_TRUE(bSuccess) << Encoding;
        EXPECT_EQ(Read("text.txt"), Case.Bytes) << Encoding;
        FString Data = TEXT("old");
        // The reader is not told the encoding and has to find it from the bytes. The ANSI row has
        // no mark and is not valid UTF-8, as F1 is followed by "?", yet it must still give "ñ".
        UFileFunctionsFTPClient::readStringFromFile(Project, TEXT("text.txt"), bSuccess, Data);
        EXPECT_TRUE(bSuccess) << Encoding;
        EXPECT_EQ(Utf8(Data), Case.ReadBack) << Encoding;
    }

    bool bSuccess = true;
    FString Data = TEXT("old");
    UFileFunctionsFTPClient::readStringFromFile(Project, TEXT("missing.txt"), bSuccess, Data);
    EXPECT_FALSE(bSuccess);
    EXPECT_TRUE(Data.IsEmpty());
}

TEST_F(Quaylink_FileFunctionsFiles, BytesAreWrittenWholeAndAppended)
{
    bool bSuccess = false;
    UFileFunctionsFTPClient::writeBytesToFile(Project, TEXT("bytes"), {1, 2, 3}, bSuccess);
    EXPECT_TRUE(bSuccess);
    // The appended zero must be stored like the other bytes, which gives five bytes in the read
    // below.
    UFileFunctionsFTPClient::addBytesToFile(Project, TEXT("bytes"), {4, 0}, bSuccess);
    EXPECT_TRUE(bSuccess);
    // Appending to a file that does not exist creates it.
    UFileFunctionsFTPClient::addBytesToFile(Project, TEXT("created"), {9}, bSuccess);
    EXPECT_TRUE(bSuccess);
    EXPECT_EQ(UFileFunctionsFTPClient::readBytesFromFile(Project, TEXT("bytes"), bSuccess),
              (TArray<uint8>{1, 2, 3, 4, 0}));
    EXPECT_TRUE(bSuccess);
    EXPECT_EQ(Read("created"), "\x09");

    // A plain write replaces the content: the five bytes from before shrink to one.
    UFileFunctionsFTPClient::writeBytesToFile(Project, TEXT("bytes"), {7}, bSuccess);
    EXPECT_EQ(Read("bytes"), "\x07");

    EXPECT_TRUE(UFileFunctionsFTPClient::readBytesFromFile(Project, TEXT("missing"), bSuccess).IsEmpty());
    EXPECT_FALSE(bSuccess);
}

TEST_F(Quaylink_FileFunctionsFiles, AppendingToAFullDeviceFails)
{
    bool bSuccess = true;
    // On Linux this device opens normally and refuses the data with "no space left". The failure
    // therefore has to be noticed when writing or flushing, not only when opening.
    UFileFunctionsFTPClient::addBytesToFile(Absolute, TEXT("/dev/full"), {1, 2, 3}, bSuccess);
    EXPECT_FALSE(bSuccess);
}

TEST_F(Quaylink_FileFunctionsFiles, AnAppendThatDoesNotFitLeavesTheFileAsItWasAndCreatesNone)
{
    const std::string Old = PatternBytes(300 << 10);
    Write("grown", Old);
    const std::string MoreBytes = PatternBytes(500 << 10);
    const TArray<uint8> More(reinterpret_cast<const uint8*>(MoreBytes.data()), int32(MoreBytes.size()));
    {
        // Room for 130 KiB more on the old file, and for a new file's first 430 KiB.
        const FFileSizeLimit Limit(430 << 10);
        bool bSuccess = true;
        UFileFunctionsFTPClient::addBytesToFile(Project, TEXT("grown"), More, bSuccess);
        EXPECT_FALSE(bSuccess);
        bSuccess = true;
        UFileFunctionsFTPClient::addBytesToFile(Project, TEXT("created"), More, bSuccess);
        EXPECT_FALSE(bSuccess);
    }
    const std::string Kept = Read("grown");
    EXPECT_EQ(Kept.size(), Old.size());
    EXPECT_TRUE(Kept == Old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"grown"});
}

TEST_F(Quaylink_FileFunctionsFiles, ReadOnlyFlagHoldsAlsoWhenRunningAsRoot)
{
    // The kernel lets root write anything; the flag is the file's own, so it must still read and refuse the same.
    Write("locked", "kept");
    EXPECT_FALSE(UFileFunctionsFTPClient::isReadOnly(Project, TEXT("locked")));
    // The checks below mean nothing unless the flag was really set, so a failure here ends the
    // test.
    ASSERT_TRUE(UFileFunctionsFTPClient::setReadOnly(Project, TEXT("locked"), true));
    EXPECT_TRUE(UFileFunctionsFTPClient::isReadOnly(Project, TEXT("locked")));
    bool bSuccess = true;
    UFileFunctionsFTPClient::writeBytesToFile(Project, TEXT("locked"), {1}, bSuccess);
    EXPECT_FALSE(bSuccess) << "uid " << getuid();
    // The refusal has to come before the file is truncated, or the old content would be lost
    // although the call reports failure.
    EXPECT_EQ(Read("locked"), "kept");

    ASSERT_TRUE(UFileFunctionsFTPClient::setReadOnly(Project, TEXT("locked"), false));
    EXPECT_FALSE(UFileFunctionsFTPClient::isReadOnly(Project, TEXT("locked")));
    UFileFunctionsFTPClient::writeBytesToFile(Project, TEXT("locked"), {'n'}, bSuccess);
    EXPECT_TRUE(bSuccess);
    EXPECT_EQ(Read("locked"), "n");

    EXPECT_FALSE(UFileFunctionsFTPClient::setReadOnly(Project, TEXT("missing"), true));
}

TEST_F(Quaylink_FileFunctionsFiles, MovesDeletesAndMakesOneDirectoryLevel)
{
    Write("from", "moved");
    Write("taken", "kept");
    // The destination comes first and the source second. An existing destination is not
    // overwritten, and the source stays in place, which the next move relies on. Each side has its
    // own directory type, so that move can mix an absolute destination with a project source.
    EXPECT_FALSE(UFileFunctionsFTPClient::moveFile(Project, TEXT("taken"), Project, TEXT("from")));
    EXPECT_TRUE(UFileFunctionsFTPClient::moveFile(Absolute, Path("to"), Project, TEXT("from")));
    EXPECT_EQ(Read("to"), "moved");
    EXPECT_EQ(Read("taken"), "kept");
    EXPECT_FALSE(UFileFunctionsFTPClient::fileExists(Project, TEXT("from")));

    // Fails because the parent "a" does not exist yet; parents are not created along the way.
    EXPECT_FALSE(UFileFunctionsFTPClient::createDirectory(Project, TEXT("a/b")));
    EXPECT_TRUE(UFileFunctionsFTPClient::createDirectory(Project, TEXT("a")));
    EXPECT_TRUE(UFileFunctionsFTPClient::directoryExists(Project, TEXT("a")));
    Write("a/inside", "");
    // A directory that still holds a file is refused. Once the file is deleted, the same call
    // succeeds.
    EXPECT_FALSE(UFileFunctionsFTPClient::deleteDirectory(Project, TEXT("a")));
    EXPECT_TRUE(UFileFunctionsFTPClient::deleteFile(Project, TEXT("a/inside")));
    EXPECT_TRUE(UFileFunctionsFTPClient::deleteDirectory(Project, TEXT("a")));
    EXPECT_FALSE(UFileFunctionsFTPClient::directoryExists(Project, TEXT("a")));
}

TEST_F(Quaylink_FileFunctionsFiles, TimeStampIsSetAndRead)
{
    Write("stamped", "x");
    // The 250 milliseconds make the comparison fail if the time is cut to whole seconds on the way
    // to the file or back.
    const FDateTime When(2021, 6, 15, 12, 30, 45, 250);
    UFileFunctionsFTPClient::setTimeStamp(Project, TEXT("stamped"), When);
    EXPECT_EQ(UFileFunctionsFTPClient::getTimeStamp(Project, TEXT("stamped")), When);
    // The exact access time depends on the file system, so this asks only for a time above the
    // minimum.
    EXPECT_GT(UFileFunctionsFTPClient::getAccessTimeStamp(Project, TEXT("stamped")), FDateTime::MinValue());
    EXPECT_EQ(UFileFunctionsFTPClient::fileSize(Project, TEXT("stamped")), 1);
    // -1 tells a missing file apart from an empty one, whose size is 0.
    EXPECT_EQ(UFileFunctionsFTPClient::fileSize(Project, TEXT("missing")), -1);
}

TEST_F(Quaylink_FileFunctionsFiles, ListsByPatternAndKindInTheCallersForm)
{
    Write("logs/a.txt", "");
    Write("logs/b.TXT", "");
    Write("logs/c.bin", "");
    std::filesystem::create_directories(Native("logs/old"));
    using Strings = std::vector<std::string>;
    // An empty pattern matches everything, and "*.txt" also finds "b.TXT", so case is ignored. The
    // returned paths keep the caller's form: relative for Project, full for Absolute. A trailing
    // slash or backslash on the directory must not lead to a doubled separator.
    const struct
    {
        EFileFunctionsFTPClientDirectoryType Type;
        FString Directory;
        FString Pattern;
        bool bFiles;
        bool bDirectories;
        Strings Paths;
    } Cases[] = {
        {Project, TEXT("logs\\"), TEXT(""), true, true, {"logs/a.txt", "logs/b.TXT", "logs/c.bin", "logs/old"}},
        {Project, TEXT("logs"), TEXT("*.txt"), true, false, {"logs/a.txt", "logs/b.TXT"}},
        {Project, TEXT("logs"), TEXT("*"), false, true, {"logs/old"}},
        {Absolute, Path("logs/"), TEXT("c.*"), true, false, {Native("logs/c.bin")}},
    };
    for (const auto& Case : Cases)
    {
        int32 Count = -1;
        TArray<FString> Files;
        TArray<FString> Paths;
        UFileFunctionsFTPClient::getAllFilesFromDirectory(Case.Type, Case.Directory, Count, Files, Paths,
                                                          Case.Pattern, Case.bFiles, Case.bDirectories);
        Strings Listed;
        for (const FString& Listing : Paths)
        {
            Listed.push_back(Utf8(Listing));
        }
        // A directory is read in no fixed order, so the result is sorted by bytes, the order in
        // which the expected lists are written.
        std::sort(Listed.begin(), Listed.end());
        EXPECT_EQ(Listed, Case.Paths) << Utf8(Case.Pattern);
        EXPECT_EQ(Count, int32(Case.Paths.size()));
        EXPECT_EQ(Files.Num(), Count);
    }
}

TEST_F(Quaylink_FileFunctionsFiles, ListingOfNothingKeepsTheCount)
{
    int32 Count = 7;
    TArray<FString> Files = {TEXT("old")};
    TArray<FString> Paths = {TEXT("old")};
    // An empty directory name leaves the outputs as they were. The missing directory below is
    // treated differently: both arrays are emptied, but the count still keeps its 7.
    UFileFunctionsFTPClient::getAllFilesFromDirectory(Project, TEXT(""), Count, Files, Paths, TEXT(""), true, true);
    EXPECT_EQ(Count, 7);
    EXPECT_EQ(Files.Num(), 1);

    UFileFunctionsFTPClient::getAllFilesFromDirectory(Project, TEXT("none"), Count, Files, Paths, TEXT(""), true,
                                                      true);
    EXPECT_EQ(Count, 7);
    EXPECT_TRUE(Files.IsEmpty());
    EXPECT_TRUE(Paths.IsEmpty());
}
