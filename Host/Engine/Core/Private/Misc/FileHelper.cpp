#include "Misc/FileHelper.h"

#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Templates/Function.h"
#include "TextEncoding.h"

#include <algorithm>
#include <climits>
#include <memory>

using namespace UE::Core::Private;

namespace
{
    // Text is read and written in pieces of this size, never held whole as bytes.
    constexpr int64 PieceSize = int64(256) << 10;

    ETextEncoding EncodingFor(TArrayView<const FString> Texts, FFileHelper::EEncodingOptions Options, bool& bOutMark)
    {
        using EEncodingOptions = FFileHelper::EEncodingOptions;
        bOutMark = Options == EEncodingOptions::ForceUnicode || Options == EEncodingOptions::ForceUTF8;
        switch (Options)
        {
        case EEncodingOptions::ForceAnsi:
            return ETextEncoding::Latin1;
        case EEncodingOptions::ForceUnicode:
            return ETextEncoding::Utf16LE;
        case EEncodingOptions::ForceUTF8:
        case EEncodingOptions::ForceUTF8WithoutBOM:
            return ETextEncoding::Utf8;
        case EEncodingOptions::AutoDetect:
            break;
        }
        for (const FString& Text : Texts)
        {
            for (const TCHAR Char : Text)
            {
                if (Char >= 0x80)
                {
                    bOutMark = true;
                    return ETextEncoding::Utf16LE;
                }
            }
        }
        return ETextEncoding::Latin1;
    }

    // Text bytes to one run of characters, as ReadPieces takes them. Characters is emptied first.
    class FCharacterReader
    {
    public:
        FCharacterReader(TArray<TCHAR>& InCharacters, bool bUnmarkedLatin1)
            : Characters(InCharacters), Decoder(bUnmarkedLatin1)
        {
            Characters.Reset();
        }

        // 8-bit text has at most a character a byte; what UTF-16 leaves unused is never touched.
        void Expect(int64 TotalSize)
        {
            Characters.Reserve(int32(std::min<int64>(TotalSize + 1, INT32_MAX)));
        }

        bool Read(const uint8* Bytes, int64 Size)
        {
            return Decoder.Decode(Bytes, Size, Characters);
        }

        bool Finish()
        {
            return Decoder.Finish(Characters);
        }

    private:
        TArray<TCHAR>& Characters;
        FTextDecoder Decoder;
    };

    // Null also for a file too large for a TArray, which counts in int32.
    std::unique_ptr<IFileHandle> OpenToRead(const TCHAR* Filename, int64& OutSize)
    {
        std::unique_ptr<IFileHandle> File(FPlatformFileManager::Get().GetPlatformFile().OpenRead(Filename));
        OutSize = File ? File->Size() : -1;
        if (OutSize < 0 || OutSize > INT_MAX)
        {
            return nullptr;
        }
        return File;
    }

    using FForEachPiece = TFunctionRef<bool(TFunctionRef<bool(const uint8* Bytes, int64 Size)> Piece)>;

    // Reads the Size bytes that ForEachPiece hands to its argument, from their start and in order, with a
    // ReaderType made for Target; the argument's false result stops the pieces early. Bytes without a mark that
    // prove not to be UTF-8 are read once more, as Latin-1. False when ForEachPiece fails.
    template <typename ReaderType, typename TargetType>
    bool ReadPieces(FForEachPiece ForEachPiece, int64 Size, TargetType& Target)
    {
        for (const bool bLatin1 : {false, true})
        {
            ReaderType Reader(Target, bLatin1);
            Reader.Expect(Size);
            bool bValid = true;
            if (!ForEachPiece([&](const uint8* Bytes, int64 Size) { return bValid = Reader.Read(Bytes, Size); }))
            {
                return false;
            }
            if (bValid && Reader.Finish())
            {
                break;
            }
        }
        return true;
    }

    template <typename ReaderType, typename TargetType>
    bool ReadFile(const TCHAR* Filename, TargetType& Target)
    {
        int64 Size = 0;
        const std::unique_ptr<IFileHandle> File = OpenToRead(Filename, Size);
        if (!File)
        {
            return false;
        }
        TArray<uint8> Piece;
        Piece.AddUninitialized(int32(std::min(Size, PieceSize)));
        const auto ForEachPiece = [&](TFunctionRef<bool(const uint8*, int64)> Read) {
            if (!File->Seek(0))
            {
                return false;
            }
            for (int64 Offset = 0; Offset < Size; Offset += PieceSize)
            {
                const int64 Count = std::min(PieceSize, Size - Offset);
                if (!File->Read(Piece.GetData(), Count))
                {
                    return false;
                }
                if (!Read(Piece.GetData(), Count))
                {
                    break;
                }
            }
            return true;
        };
        return ReadPieces<ReaderType>(ForEachPiece, Size, Target);
    }

    template <typename ReaderType, typename TargetType>
    void ReadBuffer(const uint8* Buffer, int32 Size, TargetType& Target)
    {
        const int32 Usable = Buffer != nullptr && Size > 0 ? Size : 0;
        ReadPieces<ReaderType>(
            [Buffer, Usable](TFunctionRef<bool(const uint8*, int64)> Read) {
                Read(Buffer, Usable);
                return true;
            },
            Usable, Target);
    }

    // FString's array includes the terminator, so one is added to the decoded characters. Empty
    // text is handled apart, so that the string does not end up holding a lone terminator.
    // Characters gives up its contents.
    void MoveIntoString(TArray<TCHAR>& Characters, FString& Result)
    {
        if (Characters.Num() == 0)
        {
            Result.Empty();
            return;
        }
        Characters.Add(TCHAR(0));
        Result.GetCharArray() = MoveTemp(Characters);
    }
}

bool FFileHelper::LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 /*Flags*/)
{
    int64 Size = 0;
    const std::unique_ptr<IFileHandle> File = OpenToRead(Filename, Size);
    if (!File)
    {
        return false;
    }
    Result.Reset();
    Result.AddUninitialized(int32(Size));
    if (!File->Read(Result.GetData(), Size))
    {
        Result.Reset();
        return false;
    }
    return true;
}

bool FFileHelper::LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions /*VerifyFlags*/,
                                   uint32 /*ReadFlags*/)
{
    TArray<TCHAR> Characters;
    if (!ReadFile<FCharacterReader>(Filename, Characters))
    {
        return false;
    }
    MoveIntoString(Characters, Result);
    return true;
}

bool FFileHelper::LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename)
{
    Result.Reset();
    return ReadFile<FTextLineReader>(Filename, Result);
}

void FFileHelper::BufferToString(FString& Result, const uint8* Buffer, int32 Size)
{
    TArray<TCHAR> Characters;
    ReadBuffer<FCharacterReader>(Buffer, Size, Characters);
    MoveIntoString(Characters, Result);
}

void FFileHelper::BufferToStringArray(TArray<FString>& Result, const uint8* Buffer, int32 Size)
{
    ReadBuffer<FTextLineReader>(Buffer, Size, Result);
}

bool FFileHelper::SaveArrayToFile(TArrayView<const uint8> Array, const TCHAR* Filename, IFileManager* FileManager,
                                  uint32 WriteFlags)
{
    // A null FileManager counts as a failed save.
    return FileManager != nullptr && FileManager->WriteWholeFile(Filename, Array.GetData(), Array.Num(), WriteFlags);
}

bool FFileHelper::SaveStringToFile(const FString& String, const TCHAR* Filename, EEncodingOptions EncodingOptions,
                                   IFileManager* FileManager, uint32 WriteFlags)
{
    TArray<uint8> Bytes;
    StringToBuffer(String, EncodingOptions, Bytes);
    return SaveArrayToFile(Bytes, Filename, FileManager, WriteFlags);
}

bool FFileHelper::SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename,
                                        EEncodingOptions EncodingOptions, IFileManager* FileManager, uint32 WriteFlags)
{
    if (FileManager == nullptr)
    {
        return false;
    }
    bool bMark = false;
    const ETextEncoding Encoding = EncodingFor(Lines, EncodingOptions, bMark);
    return FileManager->WriteWholeFileInPieces(
        Filename,
        [&](IFileManager::FWritePiece Write) {
            TArray<uint8> Piece;
            Piece.Reserve(int32(PieceSize));
            if (bMark)
            {
                AppendByteOrderMark(Encoding, Piece);
            }
            for (const FString& Line : Lines)
            {
                EncodeText(*Line, Line.Len(), Encoding, Piece);
                EncodeText(LINE_TERMINATOR, 1, Encoding, Piece);
                if (Piece.Num() >= PieceSize)
                {
                    if (!Write(Piece.GetData(), Piece.Num()))
                    {
                        return false;
                    }
                    Piece.Reset();
                }
            }
            return Write(Piece.GetData(), Piece.Num());
        },
        WriteFlags);
}

void FFileHelper::StringToBuffer(const FString& String, EEncodingOptions EncodingOptions, TArray<uint8>& OutBytes)
{
    bool bMark = false;
    const ETextEncoding Encoding = EncodingFor(MakeArrayView(&String, 1), EncodingOptions, bMark);
    if (bMark)
    {
        AppendByteOrderMark(Encoding, OutBytes);
    }
    EncodeText(*String, String.Len(), Encoding, OutBytes);
}

void FFileHelper::SplitLines(const TCHAR* Text, int32 Length, TArray<FString>& OutLines)
{
    FTextLineSplitter Splitter(OutLines);
    Splitter.Split(Text, Length);
    Splitter.Finish();
}
