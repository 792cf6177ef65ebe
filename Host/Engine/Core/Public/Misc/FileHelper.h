#pragma once

// Whole files as bytes, text and lines, as the engine's FFileHelper.
//
// Reading text: a byte-order mark picks UTF-8, UTF-16 LE or UTF-16 BE; without one the bytes are UTF-8 when they
// are valid UTF-8 and Latin-1 (the ANSI code page here) otherwise. Lines end at "\r\n", "\n" or a lone "\r"; a
// final line ending adds no empty line, and empty lines between are kept.
// Files are read, and lines written, in pieces, so a text is never held whole as bytes beside its characters.
// Writing goes through IFileManager::WriteWholeFile: a new file beside the target renamed over it, so a failed
// save leaves the old file whole.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/ArrayView.h"
#include "Containers/UnrealString.h"
#include "HAL/FileManager.h"

// What SaveStringArrayToFile writes after every line.
#define LINE_TERMINATOR TEXT("\n")
#define LINE_TERMINATOR_ANSI "\n"

struct CORE_API FFileHelper
{
    enum class EHashOptions
    {
        None = 0,
    };

    enum class EEncodingOptions
    {
        // ANSI when every character is below 128, else UTF-16 LE with its mark.
        AutoDetect,
        // Latin-1; a character beyond it is written as '?'.
        ForceAnsi,
        ForceUnicode,
        ForceUTF8,
        ForceUTF8WithoutBOM,
    };

    static bool LoadFileToArray(TArray<uint8>& Result, const TCHAR* Filename, uint32 Flags = 0);
    static bool LoadFileToString(FString& Result, const TCHAR* Filename, EHashOptions VerifyFlags = EHashOptions::None,
                                 uint32 ReadFlags = 0);
    // Result is emptied first.
    static bool LoadFileToStringArray(TArray<FString>& Result, const TCHAR* Filename);
    static void BufferToString(FString& Result, const uint8* Buffer, int32 Size);
    // Host API: the lines of text bytes, as LoadFileToStringArray reads them from a file. Result is emptied first.
    static void BufferToStringArray(TArray<FString>& Result, const uint8* Buffer, int32 Size);

    static bool SaveArrayToFile(TArrayView<const uint8> Array, const TCHAR* Filename,
                                IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);
    static bool SaveStringToFile(const FString& String, const TCHAR* Filename,
                                 EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect,
                                 IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);
    static bool SaveStringArrayToFile(const TArray<FString>& Lines, const TCHAR* Filename,
                                      EEncodingOptions EncodingOptions = EEncodingOptions::AutoDetect,
                                      IFileManager* FileManager = &IFileManager::Get(), uint32 WriteFlags = 0);

    // Host API: the text's bytes in that encoding, with its mark where the encoding has one.
    static void StringToBuffer(const FString& String, EEncodingOptions EncodingOptions, TArray<uint8>& OutBytes);
    // Host API: the lines of a text, by the rule above.
    static void SplitLines(const TCHAR* Text, int32 Length, TArray<FString>& OutLines);
};
