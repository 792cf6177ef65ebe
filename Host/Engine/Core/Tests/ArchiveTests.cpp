/*
 * Exercises the bit archives by writing values with FBitWriter and handing its bytes and bit count
 * to an FBitReader. Reads must follow the order and types of the writes, since each value starts
 * at the bit where the last one ended. The remaining tests drive an archive into its error state
 * and check what it leaves in the writer or in the variable being read.
 */
#include "Serialization/BitWriter.h"

#include <gtest/gtest.h>

TEST(Host_Archive, ValuesReadBackInOrderAfterBitsThatLeaveAByteBoundary)
{
    FBitWriter Writer(0, true);
    uint8 ThreeBits = 0b101;
    // Three bits put the next value at bit 3, so what follows has to be shifted across byte
    // boundaries.
    Writer.SerializeBits(&ThreeBits, 3);
    int32 Number = -123456;
    double Fraction = 0.1;
    FString Text = TEXT("Zoop ✓");
    FString Empty;
    FName Name(TEXT("Wall_2"));
    TArray<int32> Numbers = {1, -2, 3};
    bool bFlag = true;
    Writer << Number << Fraction << Text << Empty << Name << Numbers << bFlag;
    ASSERT_FALSE(Writer.IsError());
    // The byte count rounds up: 35 bits would need (35 + 7) / 8 = 5 bytes.
    EXPECT_EQ(Writer.GetNumBytes(), (Writer.GetNumBits() + 7) / 8);

    FBitReader Reader(Writer.GetData(), Writer.GetNumBits());
    uint8 ReadBits = 0;
    int32 ReadNumber = 0;
    double ReadFraction = 0;
    FString ReadText = TEXT("old");
    // Starts with text so that reading an empty string has to clear it.
    FString ReadEmpty = TEXT("old");
    FName ReadName;
    TArray<int32> ReadNumbers;
    bool bReadFlag = false;
    Reader.SerializeBits(&ReadBits, 3);
    Reader << ReadNumber << ReadFraction << ReadText << ReadEmpty << ReadName << ReadNumbers << bReadFlag;
    EXPECT_FALSE(Reader.IsError());
    EXPECT_TRUE(Reader.AtEnd());
    EXPECT_EQ(ReadBits, ThreeBits);
    EXPECT_EQ(ReadNumber, Number);
    EXPECT_EQ(ReadFraction, Fraction);
    EXPECT_EQ(ReadText, Text);
    EXPECT_TRUE(ReadEmpty.IsEmpty());
    EXPECT_EQ(ReadName, Name);
    EXPECT_EQ(ReadNumbers, Numbers);
    EXPECT_TRUE(bReadFlag);
}

TEST(Host_Archive, AWriterWithoutRoomFailsAndAReaderPastItsBitsGivesZero)
{
    // Sixteen bits cannot hold the 32 of an int32, and the failed write must not leave a part of
    // it behind.
    FBitWriter Fixed(16);
    int32 Number = 7;
    Fixed << Number;
    EXPECT_TRUE(Fixed.IsError());
    EXPECT_EQ(Fixed.GetNumBits(), 0);

    const uint8 Bytes[] = {0xFF, 0xFF};
    FBitReader Reader(Bytes, 12);
    // Starts at -1 so that the zero stored by the failed 32-bit read from 12 bits can be told from
    // an untouched variable.
    int32 Read = -1;
    Reader << Read;
    EXPECT_TRUE(Reader.IsError());
    EXPECT_EQ(Read, 0);
}

// A count read from outside cannot make the reader allocate more than the bits could hold.
TEST(Host_Archive, ACountBeyondTheRemainingBitsFailsAndLeavesTheContainerEmpty)
{
    const int32 Counts[] = {-1, 1000000000};
    for (const int32 Count : Counts)
    {
        FBitWriter Writer(0, true);
        int32 Value = Count;
        // The stream is a bare count with no elements after it, so nothing remains to back either
        // a negative or a huge count.
        Writer << Value;
        {
            FBitReader Reader(Writer.GetData(), Writer.GetNumBits());
            TArray<int32> Numbers = {5};
            Reader << Numbers;
            EXPECT_TRUE(Reader.IsError()) << Count;
            EXPECT_TRUE(Numbers.IsEmpty()) << Count;
        }
        FBitReader Reader(Writer.GetData(), Writer.GetNumBits());
        FString Text = TEXT("old");
        Reader << Text;
        EXPECT_TRUE(Reader.IsError()) << Count;
        EXPECT_TRUE(Text.IsEmpty()) << Count;
    }
}

// Objects need an archive that knows where they live.
TEST(Host_Archive, APlainArchiveCarriesNoObject)
{
    FBitWriter Writer(0, true);
    UObject* Object = nullptr;
    Writer << Object;
    EXPECT_TRUE(Writer.IsError());
    EXPECT_EQ(Writer.GetNumBits(), 0);
}
