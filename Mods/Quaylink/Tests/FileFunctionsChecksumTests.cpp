/*
 * Checks the MD5 and Base64 helpers against real files and fixed expected values. A test writes a
 * file into the fixture's folder or passes text directly, calls a static helper, and reads the
 * result from its out parameters. Those often start with a wrong value, so a helper that leaves
 * one unset is noticed.
 */
#include "FileFunctionsTestFolder.h"

#include "Misc/Base64.h"

class Quaylink_FileFunctionsMD5 : public FFileFunctionsTest
{
};

TEST_F(Quaylink_FileFunctionsMD5, DigestsFilesAroundTheChunkSize)
{
    // The sizes sit on, just below and just above 1024 and on twice that, so a lost or repeated
    // last block changes the digest. Size 0 must still succeed, with the digest of no input.
    const struct
    {
        size_t Size;
        const char* Digest;
    } Cases[] = {
        {0, "d41d8cd98f00b204e9800998ecf8427e"},    {1023, "e3e210ff5dfc9da789cdbee262348db6"},
        {1024, "c9a34cfc85d982698c6ac89f76071abd"}, {1025, "ae187e1febee2a150b64849c32d566ca"},
        {2048, "b7ea2d21ad2ef3e28085d30247603e0b"},
    };
    for (const auto& Case : Cases)
    {
        Write("data", std::string(Case.Size, 'a'));
        bool bSuccess = false;
        FString Digest;
        UFileFunctionsFTPClient::getMD5FromFile(Project, TEXT("data"), bSuccess, Digest);
        EXPECT_TRUE(bSuccess) << Case.Size;
        EXPECT_EQ(Utf8(Digest), Case.Digest) << Case.Size;
    }
}

TEST_F(Quaylink_FileFunctionsMD5, UnreadablePathsFail)
{
    std::filesystem::create_directories(Native("folder"));
    for (const char* Name : {"missing", "folder"})
    {
        // Both outputs start opposite to what is expected, so a failure has to clear the flag and
        // also empty the old digest.
        bool bSuccess = true;
        FString Digest = TEXT("old");
        UFileFunctionsFTPClient::getMD5FromFile(Absolute, Path(Name), bSuccess, Digest);
        EXPECT_FALSE(bSuccess) << Name;
        EXPECT_TRUE(Digest.IsEmpty()) << Name;
    }
}

class Quaylink_FileFunctionsBase64 : public FFileFunctionsTest
{
};

TEST_F(Quaylink_FileFunctionsBase64, TextGoesThroughUtf8AndStopsAtAZeroCharacter)
{
    FString Encoded;
    UFileFunctionsFTPClient::stringToBase64String(TEXT("Grüße"), Encoded);
    // The text is five characters but seven UTF-8 bytes: two groups of three give eight
    // characters, and the last byte gives two more plus "==".
    EXPECT_EQ(Utf8(Encoded), "R3LDvMOfZQ==");
    FString Decoded;
    UFileFunctionsFTPClient::base64StringToString(Decoded, Encoded);
    EXPECT_EQ(Utf8(Decoded), "Grüße");

    // "ab", a zero byte, "cd".
    UFileFunctionsFTPClient::base64StringToString(Decoded, TEXT("YWIAY2Q="));
    EXPECT_EQ(Utf8(Decoded), "ab");

    // Without its "=" the text has seven characters, not a multiple of four. Decoded still holds
    // "ab" here, so the call must empty it.
    UFileFunctionsFTPClient::base64StringToString(Decoded, TEXT("YWIAY2Q"));
    EXPECT_TRUE(Decoded.IsEmpty());
}

TEST_F(Quaylink_FileFunctionsBase64, BytesRoundTripAndBadTextGivesNone)
{
    // The leading zero must survive, as an array has no terminator.
    TArray<uint8> Bytes = {0, 255, 1, 254, 2};
    FString Encoded;
    UFileFunctionsFTPClient::bytesToBase64String(Bytes, Encoded);
    EXPECT_EQ(Utf8(Encoded), "AP8B/gI=");
    bool bSuccess = false;
    EXPECT_EQ(UFileFunctionsFTPClient::base64StringToBytes(Encoded, bSuccess), Bytes);
    EXPECT_TRUE(bSuccess);

    EXPECT_TRUE(UFileFunctionsFTPClient::base64StringToBytes(TEXT("AP8B/gI"), bSuccess).IsEmpty());
    EXPECT_FALSE(bSuccess);
}

TEST_F(Quaylink_FileFunctionsBase64, FileGivesItsTextAndNameOrLeavesTheNameAlone)
{
    Write("docs/note.txt", "foobar");
    bool bSuccess = false;
    FString Encoded;
    FString Name = TEXT("untouched");
    UFileFunctionsFTPClient::fileToBase64String(Project, TEXT("docs/note.txt"), bSuccess, Encoded, Name);
    EXPECT_TRUE(bSuccess);
    EXPECT_EQ(Utf8(Encoded), "Zm9vYmFy");
    EXPECT_EQ(Utf8(Name), "note.txt");

    // Files are read in pieces; one that ends a byte past a piece must give the same text as the whole at once.
    for (const size_t Size : {size_t(0), size_t(3 << 16) + 1, size_t(7 << 16)})
    {
        const std::string Bytes = PatternBytes(Size);
        Write("large.bin", Bytes);
        UFileFunctionsFTPClient::fileToBase64String(Project, TEXT("large.bin"), bSuccess, Encoded, Name);
        EXPECT_TRUE(bSuccess) << Size;
        // 196609 and 458752 both leave one byte over when divided by three, so "==" may stand at
        // the very end only. Padding added between pieces would break the match.
        EXPECT_EQ(Utf8(Encoded),
                  Utf8(FBase64::Encode(reinterpret_cast<const uint8*>(Bytes.data()), uint32(Bytes.size()))))
            << Size;
    }

    Name = TEXT("untouched");
    UFileFunctionsFTPClient::fileToBase64String(Project, TEXT("docs/missing.txt"), bSuccess, Encoded, Name);
    EXPECT_FALSE(bSuccess);
    EXPECT_TRUE(Encoded.IsEmpty());
    EXPECT_EQ(Utf8(Name), "untouched");
}
