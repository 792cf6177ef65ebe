#pragma once

// The engine's AES: AES-256 (FIPS 197) in ECB mode, each 16-byte block enciphered on its own in place, without an
// initialisation vector or padding. ECB shows equal plain blocks as equal cipher blocks and nothing here detects a
// changed or truncated ciphertext or a wrong key: decryption then yields other bytes, never an error.

#include "CoreTypes.h"

struct CORE_API FAES
{
    static constexpr uint32 AESBlockSize = 16;

    struct FAESKey
    {
        static constexpr int32 KeySize = 32;

        uint8 Key[KeySize] = {};
    };

    // NumBytes must be a multiple of AESBlockSize (a check failure otherwise): callers pad or refuse first.
    static void EncryptData(uint8* Contents, uint64 NumBytes, const FAESKey& Key);
    static void DecryptData(uint8* Contents, uint64 NumBytes, const FAESKey& Key);
};
