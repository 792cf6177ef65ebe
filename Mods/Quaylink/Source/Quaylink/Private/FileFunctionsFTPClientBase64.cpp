#include "FileFunctionsFTPClient.h"

#include "Containers/StringConv.h"
#include "Misc/Base64.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Utf8TextUpToZero.h"

TArray<uint8> UFileFunctionsFTPClient::FStringToByteArray(const FString& text)
{
    const FTCHARToUTF8 Utf8(*text, text.Len());
    return TArray<uint8>(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length());
}

void UFileFunctionsFTPClient::stringToBase64String(const FString& string, FString& base64String)
{
    base64String = FBase64::Encode(FStringToByteArray(string));
}

void UFileFunctionsFTPClient::base64StringToString(FString& string, const FString& base64String)
{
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
    TArray<uint8> Bytes;
    success = FFileHelper::LoadFileToArray(Bytes, *Path);
    if (!success)
    {
        return;
    }
    base64String = FBase64::Encode(Bytes);
    // A file too large for its text to fit one string must not pass for an empty one.
    success = Bytes.IsEmpty() || !base64String.IsEmpty();
    if (success)
    {
        fileName = FPaths::GetCleanFilename(Path);
    }
}
