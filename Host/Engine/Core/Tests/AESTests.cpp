/*
 * Checks the AES cipher against published vectors and its refusal of partial blocks. Hex text
 * becomes key and data bytes, one buffer is encrypted in place and compared as hex, and the same
 * buffer is then decrypted, so the second comparison starts from the output of the first.
 */
#include "Misc/AES.h"

#include "HexTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    FAES::FAESKey KeyFromHex(std::string_view Hex)
    {
        const std::vector<uint8> Bytes = FromHex(Hex);
        FAES::FAESKey Key;
        // Copies a fixed number of bytes whatever the text held, so Hex must decode to at least
        // the size of the key: 64 digits give 32 bytes.
        std::memcpy(Key.Key, Bytes.data(), sizeof(Key.Key));
        return Key;
    }
}

TEST(Host_AES, EnciphersKnownAnswersBlockByBlockAndDeciphersThemBack)
{
    const struct
    {
        const char* Source;
        const char* Key;
        const char* Plain;
        const char* Cipher;
    } Cases[] = {
        {"FIPS-197 C.3", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
         "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089"},
        {"SP 800-38A F.1.5", "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
         "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710",
         "f3eed1bdb5d2a03c064b5a7e3db181f8591ccb10d410ed26dc5ba74a31362870"
         "b6ed21b99ca6f4f9f153e7b1beafed1d23304b7a39f9f3ff067d8d8f9e24ecc7"},
    };
    for (const auto& Case : Cases)
    {
        const FAES::FAESKey Key = KeyFromHex(Case.Key);
        std::vector<uint8> Data = FromHex(Case.Plain);
        FAES::EncryptData(Data.data(), Data.size(), Key);
        EXPECT_EQ(ToHex(Data.data(), Data.size()), Case.Cipher) << Case.Source;
        FAES::DecryptData(Data.data(), Data.size(), Key);
        EXPECT_EQ(ToHex(Data.data(), Data.size()), Case.Plain) << Case.Source;
    }
}

TEST(Host_AES, PartialBlockIsACheckFailure)
{
    const FAES::FAESKey Key;
    // One 16-byte block and one byte more, the smallest overrun of a whole block.
    uint8 Data[17] = {};
    EXPECT_DEATH(FAES::EncryptData(Data, sizeof(Data), Key), "not whole blocks");
}
