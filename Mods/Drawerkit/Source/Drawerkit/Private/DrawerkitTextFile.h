#pragma once

#include "CoreMinimal.h"

// An existing text file taken apart into its lines with every byte kept: the byte-order mark, each line's own
// ending and the encoding. New lines are written in the file's encoding and with its first line ending, so
// adding lines changes nothing that was there. New text that the encoding cannot hold turns the whole file into
// UTF-16 LE with its mark, as the engine's automatic save would write such text, each line keeping its ending.
class FDrawerkitTextFile
{
public:
    // False for a missing file and for one without a line.
    bool Load(const FString& Path);

    int32 NumLines() const
    {
        return Lines.Num();
    }

    // Index from 0 to NumLines().
    void InsertLines(int32 Index, const TArray<FString>& NewLines);

    // Replaces the file in one step, so it is never left half written.
    bool Save(const FString& Path) const;

private:
    enum class EEncoding : uint8
    {
        Utf8,
        Latin1,
        Utf16LE,
        Utf16BE,
    };

    struct FLine
    {
        TArray<uint8> Text;
        // Empty only for a last line that ends without one.
        TArray<uint8> Ending;
    };

    void Split(const uint8* Bytes, int32 Size);
    // Bytes per code unit.
    int32 UnitSize() const;
    bool CanHold(const FString& Text) const;
    bool BeginsWithMark() const;
    void ReencodeAsUtf16LE();
    FString Decode(const TArray<uint8>& Bytes) const;
    TArray<uint8> Encode(const FString& Text) const;
    bool IsLineBreak(const uint8* Unit) const;

    EEncoding Encoding = EEncoding::Utf8;
    TArray<uint8> Mark;
    TArray<FLine> Lines;
    // An odd last byte of UTF-16, which readers drop; it stays at the file's end, after any new lines.
    TArray<uint8> Tail;
    TArray<uint8> NewLineEnding;
};
