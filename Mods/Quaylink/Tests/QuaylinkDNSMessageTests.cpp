/*
 * Checks the DNS message code on bytes alone, without sockets: BuildQuery must produce an exact
 * datagram or refuse the name, and ReadAnswer must sort a datagram into an address, no address or
 * not ours. The helpers put answers together in wire order, a 12-byte header, a 17-byte question
 * and then the records. The question's name is therefore at offset 12 and the first record at 29,
 * and the pointers written into the cases depend on these offsets.
 */
#include "DNSMessage.h"

#include <gtest/gtest.h>

namespace
{
    // An answer as a resolver writes it: the question of "example.com" A, then the records given.
    TArray<uint8> Answer(uint16 Id, uint16 Flags, const TArray<uint8>& Records, uint8 RecordCount)
    {
        // Two-byte fields go high byte first. RecordCount is written as given and not taken from
        // Records, so a case can claim more records than it holds.
        TArray<uint8> Bytes = {uint8(Id >> 8), uint8(Id), uint8(Flags >> 8), uint8(Flags), 0, 1, 0, RecordCount,
                               0, 0, 0, 0};
        Bytes.Append({7, 'e', 'x', 'a', 'm', 'p', 'l', 'e', 3, 'c', 'o', 'm', 0, 0, 1, 0, 1});
        Bytes.Append(Records);
        return Bytes;
    }

    // Works on its own copy, so the caller's datagram stays whole.
    TArray<uint8> CutTo(TArray<uint8> Bytes, int32 Length)
    {
        Bytes.SetNum(Length);
        return Bytes;
    }

    // A record whose owner is the question's name (a pointer to offset 12).
    TArray<uint8> RecordAtQuestion(uint16 Type, const TArray<uint8>& Data)
    {
        // The data length is written as a zero and one byte, so Data must stay under 256 bytes.
        TArray<uint8> Record = {0xC0, 12, uint8(Type >> 8), uint8(Type), 0, 1, 0, 0, 0, 60, 0, uint8(Data.Num())};
        Record.Append(Data);
        return Record;
    }
}

TEST(Quaylink_DNSQuery, IsTheStandardAQueryAndATrailingDotChangesNothing)
{
    // Header 12, name 13 and type with class 4 make 29 bytes. The flags 0x0100 ask for recursion.
    const TArray<uint8> Expected = {0x22, 0x76, 0x01, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0, 0, 7, 'e', 'x', 'a', 'm',
                                    'p', 'l', 'e', 3, 'c', 'o', 'm', 0, 0x00, 0x01, 0x00, 0x01};
    TArray<uint8> Query;
    ASSERT_TRUE(FDNSMessage::BuildQuery(0x2276, TEXT("example.com"), Query));
    EXPECT_EQ(Query.Num(), 29);
    EXPECT_EQ(Query, Expected);
    ASSERT_TRUE(FDNSMessage::BuildQuery(0x2276, TEXT("example.com."), Query));
    EXPECT_EQ(Query, Expected);

    ASSERT_TRUE(FDNSMessage::BuildQuery(0x0102, TEXT("b\u00FCcher.test"), Query));
    // Byte 12 is the first label's length. The name's first label has six characters, but the u
    // with its umlaut takes two bytes.
    EXPECT_EQ(Query[12], 7) << "a label's length counts its UTF-8 bytes";

    EXPECT_FALSE(FDNSMessage::BuildQuery(1, TEXT(""), Query));
    EXPECT_FALSE(FDNSMessage::BuildQuery(1, TEXT("..."), Query));
    // A DNS label holds at most 63 bytes, so 64 is refused and 63, on the next line, is accepted.
    EXPECT_FALSE(FDNSMessage::BuildQuery(1, FString::ChrN(64, TEXT('a')) + TEXT(".test"), Query));
    EXPECT_TRUE(FDNSMessage::BuildQuery(1, FString::ChrN(63, TEXT('a')) + TEXT(".test"), Query));
    FString Long;
    // Each label of 60 is allowed by itself and takes 61 bytes with its length. Five make 305, so
    // only the limit on the whole name can refuse this one.
    for (int32 Label = 0; Label < 5; ++Label)
    {
        Long += FString::ChrN(60, TEXT('a')) + TEXT(".");
    }
    EXPECT_FALSE(FDNSMessage::BuildQuery(1, Long, Query)) << "a name over 255 bytes";
}

TEST(Quaylink_DNSAnswer, OnlyTheAnswerToItsOwnQuestionGivesAnAddress)
{
    using EAnswer = FDNSMessage::EAnswer;
    const TArray<uint8> A = RecordAtQuestion(1, {93, 184, 216, 34});
    // CNAME example.com -> www.example.com (the pointer reuses "example.com" at offset 12), then its A record.
    TArray<uint8> Alias = RecordAtQuestion(5, {3, 'w', 'w', 'w', 0xC0, 12});
    const int32 AliasTarget = 12 + 17 + 12;
    Alias.Append({0xC0, uint8(AliasTarget), 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 10, 0, 0, 7});
    // The owner is spelled out as "foo", so the record is readable but belongs to another name.
    TArray<uint8> OtherName = {3, 'f', 'o', 'o', 0, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 1, 2, 3, 4};
    // This record starts at offset 29 and its owner points to 29, that is, to itself. Following it
    // without a check would never end.
    const TArray<uint8> Loop = {0xC0, 12 + 17, 0, 1, 0, 1, 0, 0, 0, 60, 0, 4, 1, 2, 3, 4};

    const struct
    {
        const char* What;
        TArray<uint8> Datagram;
        // NotOurs covers damaged datagrams as well as foreign ones. An A record with three data
        // bytes can still be stepped over and gives NoAddress, while a 45-byte answer cut to 40
        // ends inside its record and gives NotOurs.
        EAnswer Expected;
        const TCHAR* Address;
    } Cases[] = {
        {"an A record", Answer(0x1234, 0x8180, A, 1), EAnswer::Address, TEXT("93.184.216.34")},
        {"a CNAME and its A record", Answer(0x1234, 0x8180, Alias, 2), EAnswer::Address, TEXT("10.0.0.7")},
        {"an A record of another name", Answer(0x1234, 0x8180, OtherName, 1), EAnswer::NoAddress, TEXT("")},
        {"no records", Answer(0x1234, 0x8180, {}, 0), EAnswer::NoAddress, TEXT("")},
        {"a name error", Answer(0x1234, 0x8183, {}, 0), EAnswer::NoAddress, TEXT("")},
        {"an A record of the wrong size", Answer(0x1234, 0x8180, RecordAtQuestion(1, {1, 2, 3}), 1),
         EAnswer::NoAddress, TEXT("")},
        {"another identifier", Answer(0x4321, 0x8180, A, 1), EAnswer::NotOurs, TEXT("")},
        {"a query, not an answer", Answer(0x1234, 0x0100, A, 1), EAnswer::NotOurs, TEXT("")},
        {"more records than it holds", Answer(0x1234, 0x8180, A, 2), EAnswer::NotOurs, TEXT("")},
        {"a record cut short", CutTo(Answer(0x1234, 0x8180, A, 1), 40), EAnswer::NotOurs, TEXT("")},
        {"a pointer that points forward", Answer(0x1234, 0x8180, Loop, 1), EAnswer::NotOurs, TEXT("")},
        {"eleven bytes", TArray<uint8>({0x12, 0x34, 0x81, 0x80, 0, 1, 0, 1, 0, 0, 0}), EAnswer::NotOurs, TEXT("")},
        {"nothing", TArray<uint8>(), EAnswer::NotOurs, TEXT("")},
    };
    for (const auto& Case : Cases)
    {
        // The old text must be gone after every outcome, NotOurs included.
        FString Address = TEXT("stale");
        // The name differs from the question in letter case and by a closing dot, and neither may
        // stop the match.
        EXPECT_EQ(FDNSMessage::ReadAnswer(Case.Datagram, 0x1234, TEXT("Example.COM."), Address), Case.Expected)
            << Case.What;
        EXPECT_EQ(Address, FString(Case.Address)) << Case.What;
    }

    FString Address;
    EXPECT_EQ(FDNSMessage::ReadAnswer(Answer(0x1234, 0x8180, A, 1), 0x1234, TEXT("example.org"), Address),
              EAnswer::NotOurs)
        << "the answer to another question";
}
