/*
 * Encrypts and decrypts files and text messages with AES under a 32-character key. The file
 * methods check their arguments, open the source, stream it piece by piece through EncryptStream
 * or DecryptStream into a FReplacingFileWriter, and commit that writer only after the whole stream
 * has succeeded. Because padding hides the true length, a file's size is either stored in an
 * eight-byte field ahead of the encrypted data or handed in by the caller when decrypting.
 * Messages are handled in memory instead: they end with a zero byte and travel as base64. Both
 * directions must agree on the size field and the padding.
 */
#include "FileFunctionsFTPClient.h"

#include "AESKeyText.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/AES.h"
#include "Misc/Base64.h"
#include "Misc/Paths.h"
#include "ReplacingFileWriter.h"
#include "Templates/UniquePtr.h"
#include "Utf8TextUpToZero.h"

namespace
{
    // Files go through AES a piece at a time; a whole number of blocks, so every piece but the last is unpadded.
    constexpr int64 FileChunkSize = 1 << 20;
    // The field is written unencrypted, so it can be read before decryption starts; its length
    // must be subtracted when the encrypted data is measured.
    constexpr int64 SizeFieldLength = 8;

    // Integer division drops the remainder, so with blocks of 16 bytes 0 stays 0, 1 and 16 give
    // 16, and 17 gives 32. Size must not be negative.
    int64 RoundUpToBlock(int64 Size)
    {
        return (Size + FAES::AESBlockSize - 1) / FAES::AESBlockSize * FAES::AESBlockSize;
    }

    // The source's path with the source's name, in any letter case, replaced by the new name everywhere.
    FString OutputPathFor(const FString& SourcePath, const FString& NewFileName)
    {
        return SourcePath.Replace(*FPaths::GetCleanFilename(SourcePath), *NewFileName, ESearchCase::IgnoreCase);
    }

    // The caller owns the returned handle, which is null when the file cannot be opened; both
    // callers put it straight into a TUniquePtr.
    IFileHandle* OpenForRead(const FString& Path)
    {
        return FPlatformFileManager::Get().GetPlatformFile().OpenRead(*Path);
    }

    // Leaves the handle just past the field, where the encrypted data begins. OutSize is not
    // touched when the read fails.
    bool ReadSizeField(IFileHandle& File, int64& OutSize)
    {
        uint8 Field[SizeFieldLength];
        if (!File.Read(Field, SizeFieldLength))
        {
            return false;
        }
        uint64 Value = 0;
        // The lowest byte is stored first, so the loop starts at the highest: with 2C 01 and six
        // zero bytes, Value stays 0 down to index 2, becomes 1 at index 1 and 0x12C, or 300, at
        // index 0.
        for (int32 Index = SizeFieldLength - 1; Index >= 0; --Index)
        {
            Value = (Value << 8) | Field[Index];
        }
        OutSize = int64(Value);
        return true;
    }

    // Mirror of ReadSizeField, fixing the byte order by shifts so that it does not depend on the
    // machine: 300 is stored as 2C 01 and six zero bytes.
    void WriteSizeField(FReplacingFileWriter& Output, int64 Size, bool& bOutWritten)
    {
        uint8 Field[SizeFieldLength];
        for (int32 Index = 0; Index < SizeFieldLength; ++Index)
        {
            Field[Index] = uint8(uint64(Size) >> (8 * Index));
        }
        bOutWritten = Output.Write(Field, SizeFieldLength);
    }

    // Keeps read and write failures apart, so that the caller can log whether the source or the
    // output was at fault.
    enum class ETransformFailure : uint8
    {
        None,
        Read,
        Write,
    };

    // Encrypts Size bytes of the source into the output, zero-padding the last piece to a whole block.
    ETransformFailure EncryptStream(IFileHandle& Source, int64 Size, FReplacingFileWriter& Output,
                                    const FAES::FAESKey& Key)
    {
        TArray<uint8> Chunk;
        // A small file gets a buffer of just its padded size. Rounding up first leaves room for
        // the padding of the last piece.
        Chunk.AddUninitialized(int32(FMath::Min(RoundUpToBlock(Size), FileChunkSize)));
        // An empty source skips the loop, writes no data and counts as a success.
        for (int64 Left = Size; Left > 0;)
        {
            const int64 Piece = FMath::Min(Left, FileChunkSize);
            if (!Source.Read(Chunk.GetData(), Piece))
            {
                return ETransformFailure::Read;
            }
            const int64 Padded = RoundUpToBlock(Piece);
            // With 20 bytes left, Piece is 20 and Padded is 32, so 12 bytes are cleared. Without
            // this, leftovers of the previous piece or uninitialized memory would be encrypted
            // into the file.
            FMemory::Memzero(Chunk.GetData() + Piece, SIZE_T(Padded - Piece));
            FAES::EncryptData(Chunk.GetData(), uint64(Padded), Key);
            if (!Output.Write(Chunk.GetData(), Padded))
            {
                return ETransformFailure::Write;
            }
            // Counts source bytes, not padded ones; the two differ only in the last piece, after
            // which Left is exactly 0.
            Left -= Piece;
        }
        return ETransformFailure::None;
    }

    // Decrypts the blocks that hold the first Size bytes and writes those bytes; the fill after them is dropped.
    ETransformFailure DecryptStream(IFileHandle& Source, int64 Size, FReplacingFileWriter& Output,
                                    const FAES::FAESKey& Key)
    {
        TArray<uint8> Chunk;
        Chunk.AddUninitialized(int32(FMath::Min(RoundUpToBlock(Size), FileChunkSize)));
        for (int64 Left = Size; Left > 0;)
        {
            // Whole blocks must be read even when fewer bytes are wanted: for a Size of 20, Piece
            // is 32, and Kept below trims the output to 20.
            const int64 Piece = FMath::Min(RoundUpToBlock(Left), FileChunkSize);
            if (!Source.Read(Chunk.GetData(), Piece))
            {
                return ETransformFailure::Read;
            }
            FAES::DecryptData(Chunk.GetData(), uint64(Piece), Key);
            const int64 Kept = FMath::Min(Piece, Left);
            if (!Output.Write(Chunk.GetData(), Kept))
            {
                return ETransformFailure::Write;
            }
            Left -= Kept;
        }
        return ETransformFailure::None;
    }
}

bool UFileFunctionsFTPClient::encryptFileWithAES(EFileFunctionsFTPClientDirectoryType directoryType,
                                                 const FString& filePath, const FString& newFileName,
                                                 const FString& keyIn256Bit, bool writeEncryptedFileSizeToFile)
{
    // The key text is checked before AESKeyFromText is called on it further down.
    if (filePath.IsEmpty() || newFileName.IsEmpty() || !IsAESKeyText(keyIn256Bit))
    {
        UE_LOG(LogTemp, Error,
               TEXT("encryptFileWithAES: FilePath or newFileName empty or wrong key length. The key must consist of "
                    "32 ANSI compatible characters."));
        return false;
    }
    const FString SourcePath = getCleanDirectory(directoryType, filePath);
    const TUniquePtr<IFileHandle> Source(OpenForRead(SourcePath));
    // One sentinel, -1, covers both a file that did not open and a size that could not be found.
    // An empty file has size 0 and passes.
    const int64 SourceSize = Source.IsValid() ? Source->Size() : -1;
    if (SourceSize < 0)
    {
        UE_LOG(LogTemp, Error, TEXT("encryptFileWithAES: File could not be loaded: %s"), *SourcePath);
        return false;
    }
    const FString OutputPath = OutputPathFor(SourcePath, newFileName);
    FReplacingFileWriter Output(OutputPath);
    bool bWritten = Output.IsOpen();
    if (bWritten && writeEncryptedFileSizeToFile)
    {
        // Must come before the stream, since decryption expects the field at the very start. It
        // holds the unpadded size.
        WriteSizeField(Output, SourceSize, bWritten);
    }
    // A writer that did not open, or a size field that was not written, counts as a write failure,
    // so the source is then not read at all.
    const ETransformFailure Failure =
        bWritten ? EncryptStream(*Source, SourceSize, Output, AESKeyFromText(keyIn256Bit)) : ETransformFailure::Write;
    if (Failure == ETransformFailure::Read)
    {
        UE_LOG(LogTemp, Error, TEXT("encryptFileWithAES: File could not be loaded: %s"), *SourcePath);
        return false;
    }
    // The order matters: Commit runs only when the stream has not failed.
    if (Failure == ETransformFailure::Write || !Output.Commit())
    {
        UE_LOG(LogTemp, Error, TEXT("encryptFileWithAES: File could not be saved: %s"), *OutputPath);
        return false;
    }
    return true;
}

bool UFileFunctionsFTPClient::decryptFileWithAES(EFileFunctionsFTPClientDirectoryType directoryType,
                                                 const FString& filePath, const FString& newFileName,
                                                 const FString& keyIn256Bit, bool hasEncryptedFileSizeInFile,
                                                 int64 originalFileSize)
{
    if (filePath.IsEmpty() || newFileName.IsEmpty() || !IsAESKeyText(keyIn256Bit))
    {
        UE_LOG(LogTemp, Error,
               TEXT("decryptFileWithAES: FilePath or newFileName empty or wrong key length. The key must consist of "
                    "32 ANSI compatible characters."));
        return false;
    }
    const FString SourcePath = getCleanDirectory(directoryType, filePath);
    const TUniquePtr<IFileHandle> Source(OpenForRead(SourcePath));
    const int64 SourceSize = Source.IsValid() ? Source->Size() : -1;
    if (SourceSize < 0)
    {
        UE_LOG(LogTemp, Error, TEXT("decryptFileWithAES: File could not be loaded: %s"), *SourcePath);
        return false;
    }
    int64 DecryptedSize = originalFileSize;
    // A 20-byte source encrypted with its size field gives 40 bytes: 8 for the field and 32 of
    // data, so EncryptedLength is 32 and DecryptedSize is read as 20.
    const int64 EncryptedLength = hasEncryptedFileSizeInFile ? SourceSize - SizeFieldLength : SourceSize;
    // A stored size replaces the originalFileSize argument. The length test comes first, so a file
    // shorter than the field is refused without reading.
    const bool bSizeRead =
        !hasEncryptedFileSizeInFile || (EncryptedLength >= 0 && ReadSizeField(*Source, DecryptedSize));
    // A size below zero can only come from a damaged size field or a wrong argument.
    if (!bSizeRead || EncryptedLength < DecryptedSize || DecryptedSize < 0)
    {
        UE_LOG(LogTemp, Warning,
               TEXT("decryptFileWithAES: The encrypted file size is smaller than the original file size. File may be "
                    "corrupted: %s"),
               *SourcePath);
        return false;
    }
    // Together with the size check above, this ensures that DecryptedSize rounded up to a block
    // still fits in the data, so DecryptStream does not ask for bytes past the end.
    if (EncryptedLength % FAES::AESBlockSize != 0)
    {
        UE_LOG(LogTemp, Error, TEXT("decryptFileWithAES: Wrong data length. File could not be decrypted: %s"),
               *SourcePath);
        return false;
    }
    FReplacingFileWriter Output(OutputPathFor(SourcePath, newFileName));
    if (!Output.IsOpen())
    {
        return false;
    }
    const ETransformFailure Failure = DecryptStream(*Source, DecryptedSize, Output, AESKeyFromText(keyIn256Bit));
    if (Failure == ETransformFailure::Read)
    {
        UE_LOG(LogTemp, Error, TEXT("decryptFileWithAES: File could not be loaded: %s"), *SourcePath);
        return false;
    }
    // Commit is skipped after a failed write, and its own result decides the outcome otherwise.
    return Failure == ETransformFailure::None && Output.Commit();
}

FString UFileFunctionsFTPClient::encryptMessageWithAES(const FString& message, const FString& keyIn256Bit)
{
    if (message.IsEmpty() || !IsAESKeyText(keyIn256Bit))
    {
        UE_LOG(LogTemp, Error,
               TEXT("encryptMessageWithAES:Message empty or wrong key length. The key must consist of 32 ANSI "
                    "compatible characters."));
        return FString();
    }
    TArray<uint8> Bytes = FStringToByteArray(message);
    // The zero marks the end of the text, as a message carries no size. It is added before the
    // padding, so a 5-byte text grows to 6 and then 16 bytes, while a 16-byte text grows to 17 and
    // then 32.
    Bytes.Add(0);
    Bytes.AddZeroed(int32(RoundUpToBlock(Bytes.Num()) - Bytes.Num()));
    FAES::EncryptData(Bytes.GetData(), uint64(Bytes.Num()), AESKeyFromText(keyIn256Bit));
    return FBase64::Encode(Bytes);
}

FString UFileFunctionsFTPClient::decryptMessageWithAES(const FString& encryptedBase64Message,
                                                       const FString& keyIn256Bit)
{
    if (encryptedBase64Message.IsEmpty() || !IsAESKeyText(keyIn256Bit))
    {
        UE_LOG(LogTemp, Error,
               TEXT("decryptMessageFromAES: Message empty or wrong key length. The key must consist of 32 ANSI "
                    "compatible characters."));
        return FString();
    }
    // Text that is not base64 decodes to no bytes, and no bytes decrypt to an empty text.
    TArray<uint8> Bytes;
    FBase64::Decode(encryptedBase64Message, Bytes);
    // Encrypted messages are whole blocks, so a remainder means the text was cut or altered. Zero
    // bytes pass this test.
    if (Bytes.Num() % FAES::AESBlockSize != 0)
    {
        UE_LOG(LogTemp, Error, TEXT("decryptMessageFromAES: Wrong string length. Message could not be decrypted."));
        return FString();
    }
    FAES::DecryptData(Bytes.GetData(), uint64(Bytes.Num()), AESKeyFromText(keyIn256Bit));
    return Utf8TextUpToZero(Bytes.GetData(), Bytes.Num());
}
