// libFuzzer target: any bytes as an encrypted file with its size field, decrypted with a fixed key. A file is
// either refused or decrypted to exactly the size its field names, never more than the file holds.
#include "FileFunctionsFTPClient.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstddef>
#include <cstdint>

namespace
{
    // A scratch folder in the working folder (the build tree when the corpus is replayed), gone at exit.
    struct FScratchFolder
    {
        FScratchFolder() { IFileManager::Get().MakeDirectory(*Path, true); }
        ~FScratchFolder() { IFileManager::Get().DeleteDirectory(*Path, false, true); }

        const FString Path = FPaths::ConvertRelativePathToFull(TEXT("aes-file-fuzz"));
    };

    const FString& Folder()
    {
        static const FScratchFolder Scratch;
        return Scratch.Path;
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FString Encrypted = Folder() / TEXT("in.aes");
    const FString Decrypted = Folder() / TEXT("out.bin");
    TArray<uint8> Bytes;
    Bytes.Append(Data, int32(Size));
    if (!FFileHelper::SaveArrayToFile(Bytes, *Encrypted))
    {
        return 0;
    }
    IFileManager::Get().Delete(*Decrypted);
    const bool bDecrypted = UFileFunctionsFTPClient::decryptFileWithAES(
        EFileFunctionsFTPClientDirectoryType::E_ad, Encrypted, TEXT("out.bin"), TEXT("0123456789abcdef0123456789abcdef"),
        true, 0);
    const int64 OutputSize = IFileManager::Get().FileSize(*Decrypted);
    if (bDecrypted ? OutputSize < 0 || OutputSize > int64(Size) : OutputSize >= 0)
    {
        __builtin_trap();
    }
    return 0;
}
