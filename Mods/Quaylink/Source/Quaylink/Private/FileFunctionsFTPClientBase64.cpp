/*
 * Converts text, byte arrays and files to base64, and turns base64 back into text or bytes. Text
 * passes through UTF-8 in both directions, so the encoded form does not depend on the width of the
 * engine's characters. Files take a path of their own, where LoadFileAsBase64 encodes pieces
 * directly into the result string.
 */
#include "FileFunctionsFTPClient.h"

#include "Containers/StringConv.h"
#include "Misc/Base64.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "Templates/UniquePtr.h"
#include "Utf8TextUpToZero.h"

namespace
{
    // Three bytes make four characters, so every piece but the last ends on a whole group.
    constexpr int64 FilePieceSize = 3 << 16;

    // Reads the file a piece at a time straight into its text, so its bytes are never all in memory at once.
    // False, with OutText empty, when it cannot be read or its text would not fit one string.
    bool LoadFileAsBase64(const FString& Path, FString& OutText)
    {
        const TUniquePtr<IFileHandle> File(FPlatformFileManager::Get().GetPlatformFile().OpenRead(*Path));
        const int64 Size = File.IsValid() ? File->Size() : -1;
        // Staying below INT32_MAX leaves room for the terminating zero, as the array holds
        // TextLength + 1 characters.
        if (Size < 0 || FBase64::GetEncodedDataSize(uint64(Size)) >= uint64(INT32_MAX))
        {
            return false;
        }
        // An empty file is a success with empty text; returning here avoids a character array that
        // holds nothing but a terminator.
        if (Size == 0)
        {
            return true;
        }
        const int32 TextLength = int32(FBase64::GetEncodedDataSize(uint64(Size)));
        TArray<TCHAR>& Chars = OutText.GetCharArray();
        // Appends to the array, so OutText must be empty on entry; fileToBase64String clears it
        // first.
        Chars.AddUninitialized(TextLength + 1);
        Chars[TextLength] = TCHAR(0);
        TArray<uint8> Piece;
        Piece.AddUninitialized(int32(FMath::Min(Size, FilePieceSize)));
        TCHAR* Out = Chars.GetData();
        for (int64 Left = Size; Left > 0;)
        {
            const int64 Count = FMath::Min(Left, FilePieceSize);
            if (!File->Read(Piece.GetData(), Count))
            {
                OutText.Empty();
                return false;
            }
            FBase64::Encode(Piece.GetData(), uint32(Count), Out);
            // For 200000 bytes, the first piece of 196608 fills 262144 characters and the
            // remaining 3392 fill 4524, which together make the 266668 reserved above.
            Out += FBase64::GetEncodedDataSize(uint64(Count));
            Left -= Count;
        }
        return true;
    }
}

TArray<uint8> UFileFunctionsFTPClient::FStringToByteArray(const FString& text)
{
    // The length is counted in UTF-8 bytes, so one character may give several, and no terminating
    // zero is included.
    const FTCHARToUTF8 Utf8(*text, text.Len());
    return TArray<uint8>(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length());
}

void UFileFunctionsFTPClient::stringToBase64String(const FString& string, FString& base64String)
{
    base64String = FBase64::Encode(FStringToByteArray(string));
}

void UFileFunctionsFTPClient::base64StringToString(FString& string, const FString& base64String)
{
    // Cleared first, so text that does not decode leaves an empty result.
    string.Empty();
    TArray<uint8> Bytes;
    if (FBase64::Decode(base64String, Bytes))
    {
        string = Utf8TextUpToZero(Bytes.GetData(), Bytes.Num());
    }
}

void UFileFunctionsFTPClient::bytesToBase64String(const TArray<uint8>& bytes, FString& base64String)
{
    base64String = FBase64::Encode(bytes);
}

TArray<uint8> UFileFunctionsFTPClient::base64StringToBytes(const FString& base64String, bool& success)
{
    TArray<uint8> Bytes;
    success = FBase64::Decode(base64String, Bytes);
    return Bytes;
}

void UFileFunctionsFTPClient::fileToBase64String(EFileFunctionsFTPClientDirectoryType directoryType,
                                                 const FString& filePath, bool& success, FString& base64String,
                                                 FString& fileName)
{
    base64String.Empty();
    const FString Path = getCleanDirectory(directoryType, filePath);
    success = LoadFileAsBase64(Path, base64String);
    if (success)
    {
        // The name is taken from the resolved path and set only on success.
        fileName = FPaths::GetCleanFilename(Path);
    }
}
