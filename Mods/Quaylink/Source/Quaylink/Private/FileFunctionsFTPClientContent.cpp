#include "FileFunctionsFTPClient.h"

#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/FileHelper.h"
#include "Templates/UniquePtr.h"

TArray<uint8> UFileFunctionsFTPClient::readBytesFromFile(EFileFunctionsFTPClientDirectoryType directoryType,
                                                         const FString& filePath, bool& success)
{
    TArray<uint8> Bytes;
    success = FFileHelper::LoadFileToArray(Bytes, *getCleanDirectory(directoryType, filePath));
    return Bytes;
}

void UFileFunctionsFTPClient::writeBytesToFile(EFileFunctionsFTPClientDirectoryType directoryType,
                                               const FString& filePath, const TArray<uint8>& bytes, bool& success)
{
    success = FFileHelper::SaveArrayToFile(bytes, *getCleanDirectory(directoryType, filePath));
}

void UFileFunctionsFTPClient::addBytesToFile(EFileFunctionsFTPClientDirectoryType directoryType,
                                             const FString& filePath, const TArray<uint8>& bytes, bool& success)
{
    IPlatformFile& PlatformFile = FPlatformFileManager::Get().GetPlatformFile();
    const FString Path = getCleanDirectory(directoryType, filePath);
    const bool bExisted = PlatformFile.FileExists(*Path);
    TUniquePtr<IFileHandle> File(PlatformFile.OpenWrite(*Path, true));
    const int64 OldSize = File.IsValid() ? File->Size() : -1;
    // A full disk must not pass for a success, nor leave the part of the bytes that fitted behind.
    success = OldSize >= 0 && File->SeekFromEnd(0) && File->Write(bytes.GetData(), bytes.Num());
    if (success || !File.IsValid())
    {
        return;
    }
    if (bExisted)
    {
        File->Truncate(OldSize);
        return;
    }
    File.Reset();
    PlatformFile.DeleteFile(*Path);
}

void UFileFunctionsFTPClient::readStringFromFile(EFileFunctionsFTPClientDirectoryType directoryType,
                                                 const FString& filePath, bool& success, FString& data)
{
    data.Empty();
    success = FFileHelper::LoadFileToString(data, *getCleanDirectory(directoryType, filePath));
}

void UFileFunctionsFTPClient::writeStringToFile(EFileFunctionsFTPClientDirectoryType directoryType,
                                                const FString& data, const FString& filePath,
                                                EFileFunctionsFTPClientEncodingOptions fileEncoding, bool& success)
{
    // The encoding is converted by its number alone, so the values of
    // EFileFunctionsFTPClientEncodingOptions must stay in step with the engine's enum; reordering
    // them would silently change how files are saved.
    success = FFileHelper::SaveStringToFile(data, *getCleanDirectory(directoryType, filePath),
                                            FFileHelper::EEncodingOptions(uint8(fileEncoding)));
}
