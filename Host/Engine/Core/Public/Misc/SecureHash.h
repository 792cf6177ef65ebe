#pragma once

// The engine's MD5 digest (RFC 1321), fed piece by piece.

#include "CoreTypes.h"

struct evp_md_ctx_st;

class CORE_API FMD5
{
public:
    static constexpr int32 DigestSize = 16;

    FMD5();
    ~FMD5();
    FMD5(const FMD5&) = delete;
    FMD5& operator=(const FMD5&) = delete;

    void Update(const uint8* Input, uint64 InputLen);
    // Writes the DigestSize bytes of the digest of everything fed, then starts again with no data.
    void Final(uint8* Digest);

private:
    evp_md_ctx_st* Context;
};
