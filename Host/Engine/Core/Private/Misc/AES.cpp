/*
 * Encrypts or decrypts a buffer in place with 256-bit AES in ECB mode through OpenSSL, both public
 * calls going through one helper that takes the direction as a flag.
 */
#include "Misc/AES.h"

#include "Misc/AssertionMacros.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

namespace
{
    void Transform(uint8* Contents, uint64 NumBytes, const FAES::FAESKey& Key, bool bEncrypt)
    {
        checkf(NumBytes % FAES::AESBlockSize == 0, TEXT("AES data of %llu bytes is not whole blocks"),
               (unsigned long long)NumBytes);
        if (NumBytes == 0)
        {
            return;
        }
        check(Contents != nullptr);
        EVP_CIPHER_CTX* Context = EVP_CIPHER_CTX_new();
        // These calls do the work themselves, so they sit in verify and not in check, whose
        // expression may be compiled out. Padding is off so that the output is exactly as long as
        // the input.
        verify(Context != nullptr &&
               EVP_CipherInit_ex(Context, EVP_aes_256_ecb(), nullptr, Key.Key, nullptr, bEncrypt ? 1 : 0) == 1 &&
               EVP_CIPHER_CTX_set_padding(Context, 0) == 1);
        // The cipher counts in int; larger data goes in whole-block pieces.
        constexpr uint64 MaxPiece = uint64(INT_MAX) / FAES::AESBlockSize * FAES::AESBlockSize;
        for (uint64 Done = 0; Done < NumBytes;)
        {
            const int Piece = int(std::min(NumBytes - Done, MaxPiece));
            int Written = 0;
            // With whole blocks and no padding, each update writes all it was given, so no final
            // call is needed.
            verify(EVP_CipherUpdate(Context, Contents + Done, &Written, Contents + Done, Piece) == 1 &&
                   Written == Piece);
            Done += uint64(Piece);
        }
        EVP_CIPHER_CTX_free(Context);
    }
}

void FAES::EncryptData(uint8* Contents, uint64 NumBytes, const FAESKey& Key)
{
    Transform(Contents, NumBytes, Key, true);
}

void FAES::DecryptData(uint8* Contents, uint64 NumBytes, const FAESKey& Key)
{
    Transform(Contents, NumBytes, Key, false);
}
