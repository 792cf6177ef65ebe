/*
 * Computes the MD5 digest of a file and returns it as lowercase hexadecimal text, reading through
 * a small stack buffer so that memory use does not grow with the file.
 */
#include "FileFunctionsFTPClient.h"

#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/SecureHash.h"
#include "Templates/UniquePtr.h"

namespace
{
    constexpr int64 MD5ChunkSize = 1024;

    // Feeds the whole file to the digest, one chunk at a time; false unless every byte of it was fed.
    bool FeedFile(IFileHandle& File, FMD5& Hash)
    {
        const int64 Size = File.Size();
        if (Size < 0)
        {
            return false;
        }
        uint8 Chunk[MD5ChunkSize];
        for (int64 Fed = 0; Fed < Size;)
        {
            // The last piece is cut to what is left: 2500 bytes are fed as 1024, 1024 and 452.
            const int64 Piece = FMath::Min(MD5ChunkSize, Size - Fed);
            if (!File.Read(Chunk, Piece))
            {
                return false;
            }
            Hash.Update(Chunk, uint64(Piece));
            Fed += Piece;
        }
        return true;
    }
}

void UFileFunctionsFTPClient::getMD5FromFile(EFileFunctionsFTPClientDirectoryType directoryType,
                                             const FString& filePath, bool& success, FString& MD5)
{
    MD5.Empty();
    const TUniquePtr<IFileHandle> File(
        FPlatformFileManager::Get().GetPlatformFile().OpenRead(*getCleanDirectory(directoryType, filePath)));
    FMD5 Hash;
    // An empty file feeds nothing yet succeeds, and gets the digest of no data.
    success = File.IsValid() && FeedFile(*File, Hash);
    if (!success)
    {
        return;
    }
    uint8 Digest[FMD5::DigestSize];
    Hash.Final(Digest);
    for (const uint8 Byte : Digest)
    {
        // Two digits per byte keep leading zeros, so 10 becomes "0a" and the text has 32
        // characters.
        MD5 += FString::Printf(TEXT("%02x"), Byte);
    }
}
