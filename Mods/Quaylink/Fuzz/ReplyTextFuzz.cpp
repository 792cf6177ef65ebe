// libFuzzer target: any bytes as a server's reply text, through every reader of reply text.
#include "FTPReplyText.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Data), int32(Size));
    const FString Reply(Converted.Length(), Converted.Get());
    int64 Number = 0;
    FFTPReplyText::ParseNumber(Reply, Number);
    FFTPReplyText::CodeOf(Reply);
    FFTPReplyText::IsPositive(Reply, 100, 399);
    FFTPReplyText::SplitLines(Reply);
    int32 Port = 0;
    if ((FFTPReplyText::ParsePassivePort(Reply, Port) || FFTPReplyText::ParseExtendedPassivePort(Reply, Port)) &&
        (Port < 1 || Port > 65535))
    {
        __builtin_trap();
    }
    return 0;
}
