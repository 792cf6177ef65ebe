#pragma once

#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "UObject/Object.h"

#include "FileFunctionsFTPClient.generated.h"

// How a path given to the file functions is read: relative to the project directory, or absolute.
UENUM(BlueprintType)
enum class EFileFunctionsFTPClientDirectoryType : uint8
{
    E_gd = 0,
    E_ad = 1,
};

// Handed to the engine's text saver as its encoding option of the same value.
UENUM(BlueprintType)
enum class EFileFunctionsFTPClientEncodingOptions : uint8
{
    E_AutoDetect = 0,
    E_ForceAnsi = 1,
    E_ForceUnicode = 2,
    E_ForceUTF8 = 3,
    E_ForceUTF8WithoutBOM = 4,
};

// Local file utilities for scripts, beside the FTP client: they run on the caller's thread and share nothing with
// the worker. Only the AES functions log, always, to LogTemp.
//
// AES is AES-256 in ECB mode with the caller's 32-character key. It keeps data from being read, not from being
// changed: nothing detects a damaged file or message or a wrong key, which decrypt to other bytes.
// An encrypted file is an optional 8-byte little-endian size of the source, then the ciphertext of the source
// padded with zero bytes to a multiple of 16; an encrypted message is the base64 text of the ciphertext of its
// UTF-8 bytes, one zero byte and zero bytes up to a multiple of 16.
UCLASS()
class QUAYLINK_API UFileFunctionsFTPClient : public UObject
{
    GENERATED_BODY()

public:
    UFileFunctionsFTPClient(const FObjectInitializer& ObjectInitializer);

    // The full path that every function works on: E_ad takes the path as it is, any other value joins it to the
    // project directory.
    static FString getCleanDirectory(EFileFunctionsFTPClientDirectoryType directoryType, const FString& path);

    UFUNCTION(BlueprintPure, Category = "Quaylink|Files")
    static bool fileExists(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath);

    UFUNCTION(BlueprintPure, Category = "Quaylink|Files")
    static bool directoryExists(EFileFunctionsFTPClientDirectoryType directoryType, const FString& path);

    // -1 when there is no such file.
    UFUNCTION(BlueprintPure, Category = "Quaylink|Files")
    static int64 fileSize(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath);

    UFUNCTION(BlueprintPure, Category = "Quaylink|Files")
    static FString getFilenameOnDisk(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath);

    UFUNCTION(BlueprintPure, Category = "Quaylink|Files")
    static FDateTime getTimeStamp(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Files")
    static void setTimeStamp(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                             FDateTime DateTime);

    UFUNCTION(BlueprintPure, Category = "Quaylink|Files")
    static FDateTime getAccessTimeStamp(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath);

    // The owner's write permission, which also holds for a process running as root.
    UFUNCTION(BlueprintPure, Category = "Quaylink|Files")
    static bool isReadOnly(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Files")
    static bool setReadOnly(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                            bool bNewReadOnlyValue);

    // Never replaces an existing file at the destination.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Files")
    static bool moveFile(EFileFunctionsFTPClientDirectoryType directoryTypeTo, const FString& filePathTo,
                         EFileFunctionsFTPClientDirectoryType directoryTypeFrom, const FString& filePathFrom);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Files")
    static bool deleteFile(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Files")
    static bool createDirectory(EFileFunctionsFTPClientDirectoryType directoryType, const FString& path);

    // Only an empty directory.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Files")
    static bool deleteDirectory(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath);

    // The names in the directory that match fileType (a wildcard; empty for all), and each as filePath joined
    // with the name. Nothing changes for an empty filePath; count keeps its value for a missing directory.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Files")
    static void getAllFilesFromDirectory(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                                         int32& count, TArray<FString>& files, TArray<FString>& filePaths,
                                         const FString& fileType, bool listFiles, bool listDirectories);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Content")
    static TArray<uint8> readBytesFromFile(EFileFunctionsFTPClientDirectoryType directoryType,
                                           const FString& filePath, bool& success);

    // Replaces the whole file; the old one stays whole until the new one is written.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Content")
    static void writeBytesToFile(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                                 const TArray<uint8>& bytes, bool& success);

    // Creates a missing file. success is false when the file cannot be opened or not all bytes were written.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Content")
    static void addBytesToFile(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                               const TArray<uint8>& bytes, bool& success);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Content")
    static void readStringFromFile(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                                   bool& success, FString& data);

    // data comes before filePath.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Content")
    static void writeStringToFile(EFileFunctionsFTPClientDirectoryType directoryType, const FString& data,
                                  const FString& filePath, EFileFunctionsFTPClientEncodingOptions fileEncoding,
                                  bool& success);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Base64")
    static void stringToBase64String(const FString& string, FString& base64String);

    // The decoded UTF-8 text up to its first zero character; empty for text that is not base64.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Base64")
    static void base64StringToString(FString& string, const FString& base64String);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Base64")
    static void bytesToBase64String(const TArray<uint8>& bytes, FString& base64String);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Base64")
    static TArray<uint8> base64StringToBytes(const FString& base64String, bool& success);

    // fileName is the file's name without its directory, set only on success.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Base64")
    static void fileToBase64String(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                                   bool& success, FString& base64String, FString& fileName);

    // 32 lower-case hexadecimal digits; the file is read 1024 bytes at a time.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Checksum")
    static void getMD5FromFile(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                               bool& success, FString& MD5);

    // Writes the encryption to the source's path with its name replaced by newFileName (in every part of the path,
    // in any letter case). The output is replaced only once the new content is complete, so it may be the source.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Encryption")
    static bool encryptFileWithAES(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                                   const FString& newFileName, const FString& keyIn256Bit,
                                   bool writeEncryptedFileSizeToFile);

    // Without the size field the decrypted size is originalFileSize. A size below zero or above the ciphertext's
    // length is refused.
    UFUNCTION(BlueprintCallable, Category = "Quaylink|Encryption")
    static bool decryptFileWithAES(EFileFunctionsFTPClientDirectoryType directoryType, const FString& filePath,
                                   const FString& newFileName, const FString& keyIn256Bit,
                                   bool hasEncryptedFileSizeInFile, int64 originalFileSize);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Encryption")
    static FString encryptMessageWithAES(const FString& message, const FString& keyIn256Bit);

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Encryption")
    static FString decryptMessageWithAES(const FString& encryptedBase64Message, const FString& keyIn256Bit);

private:
    // UTF-8, without a terminating zero byte.
    static TArray<uint8> FStringToByteArray(const FString& text);
};
