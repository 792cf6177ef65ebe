/*
 * Builds a DNS query for the A record of a name and reads the datagram that may answer it. Both
 * directions split the domain with LabelsOf. ReadAnswer folds it with CanonicalName, and
 * FReader::ReadName brings names from the message into the same form, so names compare as plain
 * byte arrays. Header and question are checked first, then the response code, then the records are
 * collected and searched. Nothing is kept between the two calls, so the caller must pass the same
 * identifier and domain to both.
 */
#include "DNSMessage.h"

namespace
{
    constexpr uint16 TypeA = 1;
    constexpr uint16 TypeCName = 5;
    constexpr uint16 ClassIN = 1;
    constexpr int32 MaxLabelBytes = 63;
    constexpr int32 MaxNameBytes = 255;

    // The labels of a domain as UTF-8, empty pieces dropped, so "a.b." and "a.b" are the same name.
    TArray<TArray<uint8>> LabelsOf(const FString& Domain)
    {
        TArray<FString> Pieces;
        Domain.ParseIntoArray(Pieces, TEXT("."), true);
        TArray<TArray<uint8>> Labels;
        for (const FString& Piece : Pieces)
        {
            // Label sizes count UTF-8 bytes, not characters: 40 two-byte letters make a label of
            // 80 bytes, which BuildQuery refuses.
            const FTCHARToUTF8 Utf8(*Piece, Piece.Len());
            Labels.Emplace(reinterpret_cast<const uint8*>(Utf8.Get()), Utf8.Length());
        }
        return Labels;
    }

    uint8 LowerAscii(uint8 Byte)
    {
        return Byte >= 'A' && Byte <= 'Z' ? uint8(Byte - 'A' + 'a') : Byte;
    }

    // A name in wire order, one length byte before each label, letters folded to lower case for comparing.
    TArray<uint8> CanonicalName(const TArray<TArray<uint8>>& Labels)
    {
        TArray<uint8> Name;
        for (const TArray<uint8>& Label : Labels)
        {
            Name.Add(uint8(Label.Num()));
            for (uint8 Byte : Label)
            {
                Name.Add(LowerAscii(Byte));
            }
        }
        return Name;
    }

    // Bounds-checked reads over a datagram it only refers to, so the array must outlive the
    // reader. A failed ReadU16 leaves its offset alone; a failed ReadName may leave a partial name
    // and a moved offset.
    class FReader
    {
    public:
        explicit FReader(const TArray<uint8>& InBytes) : Bytes(InBytes) {}

        bool ReadU16(int32& Offset, uint16& Out) const
        {
            if (Offset < 0 || Offset + 2 > Bytes.Num())
            {
                return false;
            }
            // High byte first: 0x01 0x02 reads as 258.
            Out = uint16((Bytes[Offset] << 8) | Bytes[Offset + 1]);
            Offset += 2;
            return true;
        }

        // Reads a possibly compressed name at Offset into its canonical form; Offset moves past the name as it
        // stands in the message. Pointers may only lead backwards, so no name can loop.
        bool ReadName(int32& Offset, TArray<uint8>& OutName) const
        {
            OutName.Reset();
            int32 Cursor = Offset;
            bool bJumped = false;
            while (true)
            {
                if (Cursor < 0 || Cursor >= Bytes.Num())
                {
                    return false;
                }
                const uint8 Length = Bytes[Cursor];
                // Both top bits set mark a pointer, whose other 14 bits count from the start of
                // the message: C0 0C leads to offset 12, just after the header.
                if ((Length & 0xC0) == 0xC0)
                {
                    if (Cursor + 1 >= Bytes.Num())
                    {
                        return false;
                    }
                    const int32 Target = ((Length & 0x3F) << 8) | Bytes[Cursor + 1];
                    if (Target >= Cursor)
                    {
                        return false;
                    }
                    // Only the first pointer sets Offset, because whatever follows the name in the
                    // message starts right after those two bytes.
                    if (!bJumped)
                    {
                        Offset = Cursor + 2;
                        bJumped = true;
                    }
                    Cursor = Target;
                    continue;
                }
                // Top bits 01 and 10 are refused, and the whole label must lie inside the message
                // before the loop below copies it.
                if ((Length & 0xC0) != 0 || Cursor + 1 + Length > Bytes.Num())
                {
                    return false;
                }
                if (Length == 0)
                {
                    if (!bJumped)
                    {
                        Offset = Cursor + 1;
                    }
                    return true;
                }
                OutName.Add(Length);
                for (int32 Index = 1; Index <= Length; ++Index)
                {
                    OutName.Add(LowerAscii(Bytes[Cursor + Index]));
                }
                // The extra 1 stands for the closing zero byte, as in BuildQuery. This limit also
                // ends a name whose labels run forward into the same pointer again: 1 'a' C0 0C at
                // offset 12 adds two bytes each round until it fails here.
                if (OutName.Num() + 1 > MaxNameBytes)
                {
                    return false;
                }
                Cursor += 1 + Length;
            }
        }

    private:
        const TArray<uint8>& Bytes;
    };

    // The data stays in the datagram and is kept as an offset, because a CNAME target may hold
    // pointers into the rest of the message.
    struct FRecord
    {
        TArray<uint8> Owner;
        uint16 Type = 0;
        uint16 Class = 0;
        int32 DataOffset = 0;
        uint16 DataLength = 0;
    };
}

bool FDNSMessage::BuildQuery(uint16 TransactionId, const FString& Domain, TArray<uint8>& OutDatagram)
{
    OutDatagram.Reset();
    const TArray<TArray<uint8>> Labels = LabelsOf(Domain);
    // Starts at 1 for the closing zero byte: "a.bc" takes 1 + 2 + 3 = 6 bytes.
    int32 NameBytes = 1;
    for (const TArray<uint8>& Label : Labels)
    {
        if (Label.Num() > MaxLabelBytes)
        {
            return false;
        }
        NameBytes += 1 + Label.Num();
    }
    if (Labels.Num() == 0 || NameBytes > MaxNameBytes)
    {
        return false;
    }
    // Twelve header bytes: the identifier, flags with only recursion desired set, a question count
    // of 1 and three record counts of 0.
    OutDatagram = {uint8(TransactionId >> 8), uint8(TransactionId), 0x01, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0};
    for (const TArray<uint8>& Label : Labels)
    {
        OutDatagram.Add(uint8(Label.Num()));
        OutDatagram.Append(Label);
    }
    OutDatagram.Append({0x00, 0x00, uint8(TypeA), 0x00, uint8(ClassIN)});
    return true;
}

FDNSMessage::EAnswer FDNSMessage::ReadAnswer(const TArray<uint8>& Datagram, uint16 TransactionId,
                                             const FString& Domain, FString& OutAddress)
{
    OutAddress.Reset();
    const FReader Reader(Datagram);
    int32 Offset = 0;
    uint16 Id = 0, Flags = 0, Questions = 0, Answers = 0, Authorities = 0, Additionals = 0;
    if (!Reader.ReadU16(Offset, Id) || !Reader.ReadU16(Offset, Flags) || !Reader.ReadU16(Offset, Questions) ||
        !Reader.ReadU16(Offset, Answers) || !Reader.ReadU16(Offset, Authorities) ||
        !Reader.ReadU16(Offset, Additionals))
    {
        return EAnswer::NotOurs;
    }
    const bool bIsResponse = (Flags & 0x8000) != 0;
    const bool bStandardQuery = ((Flags >> 11) & 0xF) == 0;
    if (Id != TransactionId || !bIsResponse || !bStandardQuery || Questions != 1)
    {
        return EAnswer::NotOurs;
    }

    TArray<uint8> Asked = CanonicalName(LabelsOf(Domain));
    TArray<uint8> QuestionName;
    uint16 QuestionType = 0, QuestionClass = 0;
    // The order of the reads matters, since each one moves Offset to the next field; the
    // comparisons come after all three.
    if (!Reader.ReadName(Offset, QuestionName) || !Reader.ReadU16(Offset, QuestionType) ||
        !Reader.ReadU16(Offset, QuestionClass) || QuestionName != Asked || QuestionType != TypeA ||
        QuestionClass != ClassIN)
    {
        return EAnswer::NotOurs;
    }
    // Tested only after the question matched, so an error reply about another name is ignored, not
    // taken as the result.
    if ((Flags & 0xF) != 0)
    {
        // A name error or a refusal: the resolver has answered, without an address.
        return EAnswer::NoAddress;
    }

    TArray<FRecord> Records;
    for (int32 Index = 0; Index < Answers; ++Index)
    {
        FRecord Record;
        uint16 TimeToLiveHigh = 0, TimeToLiveLow = 0;
        // The time to live is read in two halves only to step over it. One record that runs past
        // the end rejects the whole datagram.
        if (!Reader.ReadName(Offset, Record.Owner) || !Reader.ReadU16(Offset, Record.Type) ||
            !Reader.ReadU16(Offset, Record.Class) || !Reader.ReadU16(Offset, TimeToLiveHigh) ||
            !Reader.ReadU16(Offset, TimeToLiveLow) || !Reader.ReadU16(Offset, Record.DataLength) ||
            Offset + Record.DataLength > Datagram.Num())
        {
            return EAnswer::NotOurs;
        }
        Record.DataOffset = Offset;
        Offset += Record.DataLength;
        Records.Add(MoveTemp(Record));
    }

    // Follow the name through its aliases, a bounded number of times, to the first A record of what it is.
    TArray<uint8> Wanted = Asked;
    // One pass more than there are records: with a CNAME and an A record, pass 0 follows the alias
    // and pass 1 finds the address. Aliases that lead in a circle run out of passes and give
    // NoAddress.
    for (int32 Hop = 0; Hop <= Records.Num(); ++Hop)
    {
        const FRecord* Alias = nullptr;
        for (const FRecord& Record : Records)
        {
            if (Record.Owner != Wanted || Record.Class != ClassIN)
            {
                continue;
            }
            if (Record.Type == TypeA && Record.DataLength == 4)
            {
                const uint8* Ip = Datagram.GetData() + Record.DataOffset;
                OutAddress = FString::Printf(TEXT("%u.%u.%u.%u"), Ip[0], Ip[1], Ip[2], Ip[3]);
                return EAnswer::Address;
            }
            // The scan goes on after an alias is found, so an A record of the same owner wins even
            // when it comes later.
            if (Record.Type == TypeCName && Alias == nullptr)
            {
                Alias = &Record;
            }
        }
        // ReadName moves the offset it is given, so it gets a copy. It replaces Wanted with the
        // alias target for the next pass.
        int32 TargetOffset = Alias ? Alias->DataOffset : 0;
        if (Alias == nullptr || !Reader.ReadName(TargetOffset, Wanted))
        {
            break;
        }
    }
    return EAnswer::NoAddress;
}
