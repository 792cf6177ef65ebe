// libFuzzer target: any datagram as the answer to a query of a fixed name; the reader must stay within the
// datagram and give an address only with the query's identifier.
#include "DNSMessage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    TArray<uint8> Datagram;
    Datagram.Append(Data, int32(Size));
    FString Address;
    const FDNSMessage::EAnswer Answer = FDNSMessage::ReadAnswer(Datagram, 0x1234, TEXT("ftp.quaylink.test"), Address);
    if (Answer == FDNSMessage::EAnswer::Address && (Size < 2 || Data[0] != 0x12 || Data[1] != 0x34))
    {
        __builtin_trap();
    }
    return 0;
}
