/*
 * Computes MD5 digests by feeding data piecewise into an OpenSSL context that the object owns from
 * construction to destruction.
 */
#include "Misc/SecureHash.h"

#include "Misc/AssertionMacros.h"

#include <openssl/evp.h>

FMD5::FMD5() : Context(EVP_MD_CTX_new())
{
    verify(Context != nullptr && EVP_DigestInit_ex(Context, EVP_md5(), nullptr) == 1);
}

FMD5::~FMD5()
{
    EVP_MD_CTX_free(Context);
}

void FMD5::Update(const uint8* Input, uint64 InputLen)
{
    if (InputLen > 0)
    {
        verify(Input != nullptr && EVP_DigestUpdate(Context, Input, InputLen) == 1);
    }
}

void FMD5::Final(uint8* Digest)
{
    unsigned int Length = 0;
    // Digest must have room for DigestSize bytes.
    verify(EVP_DigestFinal_ex(Context, Digest, &Length) == 1 && Length == DigestSize);
    // Finishing ends the context's use for this message, so it is started afresh and the object
    // can hash another.
    verify(EVP_DigestInit_ex(Context, EVP_md5(), nullptr) == 1);
}
