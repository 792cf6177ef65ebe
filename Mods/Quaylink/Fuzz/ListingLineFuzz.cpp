// libFuzzer target: any bytes as one line of a server's directory listing, in either listing style (the first
// byte chooses). What the parser gives must come from the line: its name is part of it, and a Unix line's size
// (leading digits) is never below 0; a DOS line's size may carry a sign.
#include "QuaylinkBPLibrary.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size == 0)
    {
        return 0;
    }
    const EFTP_ClientParseDirectoryType Type =
        Data[0] % 2 == 0 ? EFTP_ClientParseDirectoryType::E_LINUX : EFTP_ClientParseDirectoryType::E_WINDOWS;
    const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Data + 1), int32(Size - 1));
    const FString Line(Converted.Length(), Converted.Get());
    bool bIsDirectory = false;
    FString Permissions, Hardlinks, Owner, Group, Date1, Date2, Date3, Name;
    int64 EntrySize = 0;
    UQuaylinkBPLibrary::breakDirectoryList(Type, Line, bIsDirectory, Permissions, Hardlinks, Owner, Group, EntrySize,
                                           Date1, Date2, Date3, Name);
    const bool bUnix = Type == EFTP_ClientParseDirectoryType::E_LINUX;
    if ((bUnix && EntrySize < 0) || !Line.Contains(Name, ESearchCase::CaseSensitive))
    {
        __builtin_trap();
    }
    return 0;
}
