/*
 * Decodes UTF-8 that arrives in pieces: the bytes of a character cut off at the end of one Feed
 * stay in Decoder until the next Feed completes it or Finish ends the stream.
 */
#include "Containers/Utf8StreamDecoder.h"

void FUtf8StreamDecoder::Feed(const uint8* Bytes, int32 Count, FString& Out)
{
    Decoded.Reset();
    for (int32 Index = 0; Bytes && Index < Count; ++Index)
    {
        Decoder.Feed(Bytes[Index], Decoded);
    }
    Out.AppendChars(Decoded.GetData(), Decoded.Num());
}

void FUtf8StreamDecoder::Finish(FString& Out)
{
    Decoded.Reset();
    Decoder.Finish(Decoded);
    Out.AppendChars(Decoded.GetData(), Decoded.Num());
}

bool FUtf8StreamDecoder::HasPendingBytes() const
{
    return Decoder.IsMidSequence();
}

void FUtf8StreamDecoder::Reset()
{
    Decoder = UE::Core::Private::FUtf8Decoder();
    Decoded.Reset();
}
