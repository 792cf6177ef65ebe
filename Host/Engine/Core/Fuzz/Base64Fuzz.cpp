// libFuzzer target: any bytes as base64 text. Decoding is strict, so a text it accepts is exactly the text that
// encoding its bytes gives back.
#include "Containers/StringConv.h"
#include "Misc/Base64.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Data), int32(Size));
    const FString Text(Converted.Length(), Converted.Get());
    TArray<uint8> Bytes;
    if (FBase64::Decode(Text, Bytes) ? FBase64::Encode(Bytes) != Text : Bytes.Num() != 0)
    {
        __builtin_trap();
    }
    return 0;
}
