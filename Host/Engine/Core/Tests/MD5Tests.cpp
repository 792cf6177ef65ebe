/*
 * Checks the MD5 hasher against known digests of inputs from zero to 1025 bytes, then checks that
 * cutting the data into pieces gives the same digest. Both tests read the result through the
 * DigestOf helpers, which finish the hash and turn its raw bytes into hex text that can be
 * compared with the expected string.
 */
#include "Misc/SecureHash.h"

#include "HexTestSupport.h"

#include <gtest/gtest.h>

namespace
{
    // Takes the hasher by reference because Final also resets it: a second call on the same object
    // returns the digest of no data.
    std::string DigestOf(FMD5& Hash)
    {
        uint8 Digest[FMD5::DigestSize];
        Hash.Final(Digest);
        return ToHex(Digest, sizeof(Digest));
    }

    std::string DigestOf(const std::string& Data)
    {
        FMD5 Hash;
        Hash.Update(reinterpret_cast<const uint8*>(Data.data()), Data.size());
        return DigestOf(Hash);
    }
}

TEST(Host_MD5, MatchesTheRfc1321SuiteAndChunkBoundaries)
{
    const struct
    {
        std::string Data;
        const char* Digest;
    } Cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(1023, 'a'), "e3e210ff5dfc9da789cdbee262348db6"},
        {std::string(1024, 'a'), "c9a34cfc85d982698c6ac89f76071abd"},
        {std::string(1025, 'a'), "ae187e1febee2a150b64849c32d566ca"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(DigestOf(Case.Data), Case.Digest) << Case.Data.size() << " bytes";
    }
}

TEST(Host_MD5, PiecesGiveTheDigestOfTheWholeAndFinalStartsAgain)
{
    const std::string Data(1025, 'a');
    const uint8* Bytes = reinterpret_cast<const uint8*>(Data.data());
    FMD5 Hash;
    Hash.Update(Bytes, 1);
    Hash.Update(Bytes + 1, 0);
    // The single byte before this leaves a 64-byte block part filled, so these 1023 bytes start
    // inside it and end exactly at 1024, sixteen full blocks.
    Hash.Update(Bytes + 1, 1023);
    Hash.Update(Bytes + 1024, 1);
    EXPECT_EQ(DigestOf(Hash), "ae187e1febee2a150b64849c32d566ca");
    EXPECT_EQ(DigestOf(Hash), "d41d8cd98f00b204e9800998ecf8427e");
}
