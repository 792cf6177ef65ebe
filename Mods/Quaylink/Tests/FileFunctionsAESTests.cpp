#include "FileFunctionsTestFolder.h"

#include "Misc/AES.h"
#include "Misc/Base64.h"

#include <cstring>

namespace
{
    // Thirty-two ASCII characters are also thirty-two UTF-8 bytes, which the memcpy calls below
    // rely on to fill the whole AES key.
    const FString Key = TEXT("0123456789abcdef0123456789abcdef");
    const FString OtherKey = TEXT("fedcba9876543210fedcba9876543210");

    const TCHAR* const EncryptFileKeyError = TEXT("encryptFileWithAES: FilePath or newFileName empty or wrong key "
                                                  "length. The key must consist of 32 ANSI compatible characters.");
    const TCHAR* const EncryptMessageKeyError = TEXT("encryptMessageWithAES:Message empty or wrong key length. The "
                                                     "key must consist of 32 ANSI compatible characters.");
    const TCHAR* const DecryptMessageKeyError = TEXT("decryptMessageFromAES: Message empty or wrong key length. The "
                                                     "key must consist of 32 ANSI compatible characters.");

    // The layout an encrypted file must have, built by enciphering the whole padded source at once.
    std::string ExpectedEncryption(const std::string& Plain, bool bSizeField)
    {
        std::string Padded = Plain;
        // Rounds up to whole 16-byte blocks with zeros: 17 bytes become 32, while 16 stay 16 and 0
        // stays 0, so no extra block is added.
        Padded.resize((Plain.size() + 15) / 16 * 16, '\0');
        FAES::FAESKey AESKey;
        std::memcpy(AESKey.Key, Key.ToUtf8().data(), sizeof(AESKey.Key));
        // FAES enciphers each block on its own, so code that works through a file in pieces must
        // still arrive at these same bytes.
        FAES::EncryptData(reinterpret_cast<uint8*>(Padded.data()), Padded.size(), AESKey);
        std::string Field;
        // The size field is eight bytes, lowest first, and holds the unpadded length: 17 gives
        // 0x11 and seven zeros. It stays outside the encryption. Without the field the loop ends
        // at once and Field stays empty.
        for (int32 Index = 0; bSizeField && Index < 8; ++Index)
        {
            Field += char(uint64(Plain.size()) >> (8 * Index));
        }
        return Field + Padded;
    }

}

class Quaylink_FileFunctionsAES : public FFileFunctionsTest
{
};

TEST_F(Quaylink_FileFunctionsAES, MessageKeepsItsLayoutAndComesBack)
{
    // "hello", a zero byte and ten fill bytes, enciphered with Key: one block.
    EXPECT_EQ(Utf8(UFileFunctionsFTPClient::encryptMessageWithAES(TEXT("hello"), Key)), "ERd96jd3KHIEwt5jh6sTog==");

    // The closing zero byte counts towards the blocks. Fifteen bytes and the zero fill one block,
    // 24 Base64 characters; sixteen need a second, so 44. The last text is 20 bytes in UTF-8,
    // which also makes two blocks.
    const struct
    {
        FString Message;
        int32 Base64Length;
    } Cases[] = {
        {TEXT("fifteen bytes!!"), 24},
        {TEXT("sixteen bytes!!!"), 44},
        {TEXT("Grüße, 東京 🚀"), 44},
    };
    for (const auto& Case : Cases)
    {
        const FString Encrypted = UFileFunctionsFTPClient::encryptMessageWithAES(Case.Message, Key);
        EXPECT_EQ(Encrypted.Len(), Case.Base64Length) << Utf8(Case.Message);
        EXPECT_EQ(Utf8(UFileFunctionsFTPClient::decryptMessageWithAES(Encrypted, Key)), Utf8(Case.Message));
    }
    EXPECT_EQ(Log.Num(), 0);
}

TEST_F(Quaylink_FileFunctionsAES, KeyMustBe32CharactersAndNonAsciiActsAsQuestionMark)
{
    // Lengths 31, 32 and 33, then 32 characters that take 33 bytes in UTF-8: the length is counted
    // in characters. The name Key in the initialisers is the constant above, not the struct's
    // member.
    const struct
    {
        FString Key;
        bool bAccepted;
    } Cases[] = {
        {TEXT("0123456789abcdef0123456789abcde"), false},
        {Key, true},
        {TEXT("0123456789abcdef0123456789abcdef0"), false},
        {TEXT("0123456789abcdef0123456789abcdé!"), true},
    };
    Write("plain", "content");
    for (const auto& Case : Cases)
    {
        // Emptied for each case, so the counts below show that one refused call logs its error
        // exactly once.
        Log.Clear();
        const FString Encrypted = UFileFunctionsFTPClient::encryptMessageWithAES(TEXT("text"), Case.Key);
        EXPECT_EQ(!Encrypted.IsEmpty(), Case.bAccepted) << Utf8(Case.Key);
        EXPECT_EQ(UFileFunctionsFTPClient::encryptFileWithAES(Absolute, Path("plain"), TEXT("out"), Case.Key, true),
                  Case.bAccepted);
        EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Error, EncryptMessageKeyError), Case.bAccepted ? 0 : 1);
        EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Error, EncryptFileKeyError), Case.bAccepted ? 0 : 1);
    }

    const FString WithNonAscii = TEXT("0123456789abcdef0123456789abcdé!");
    const FString WithQuestionMark = TEXT("0123456789abcdef0123456789abcd?!");
    // Equal ciphertext shows that the accented letter and the question mark give the same key
    // bytes.
    EXPECT_EQ(Utf8(UFileFunctionsFTPClient::encryptMessageWithAES(TEXT("text"), WithNonAscii)),
              Utf8(UFileFunctionsFTPClient::encryptMessageWithAES(TEXT("text"), WithQuestionMark)));
}

TEST_F(Quaylink_FileFunctionsAES, BadMessagesGiveEmptyTextWithoutReadingPastTheBytes)
{
    // A null Error means that the call must stay silent: text that is not Base64 gives an empty
    // result without a log entry. The last case is valid Base64, but its bytes do not make whole
    // 16-byte blocks.
    const struct
    {
        FString Encrypted;
        const TCHAR* Error;
    } Cases[] = {
        {TEXT(""), DecryptMessageKeyError},
        {TEXT("not base64!"), nullptr},
        {TEXT("AAAAAAAAAAAAAAAAAAAA"), TEXT("decryptMessageFromAES: Wrong string length. Message could not be "
                                            "decrypted.")},
    };
    for (const auto& Case : Cases)
    {
        Log.Clear();
        EXPECT_TRUE(UFileFunctionsFTPClient::decryptMessageWithAES(Case.Encrypted, Key).IsEmpty());
        EXPECT_EQ(Log.Num(), Case.Error ? 1 : 0) << Utf8(Case.Encrypted);
        if (Case.Error)
        {
            EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, Case.Error));
        }
    }
    Log.Clear();
    EXPECT_TRUE(UFileFunctionsFTPClient::encryptMessageWithAES(FString(), Key).IsEmpty());
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error, EncryptMessageKeyError));

    // The wrong key yields whatever the garbage holds, at most one block of it; AddressSanitizer sees any over-read.
    const FString Encrypted = UFileFunctionsFTPClient::encryptMessageWithAES(TEXT("secret"), Key);
    const FString Garbage = UFileFunctionsFTPClient::decryptMessageWithAES(Encrypted, OtherKey);
    EXPECT_NE(Utf8(Garbage), "secret");
    // Sixteen bytes can decode to at most sixteen characters, so a longer result would mean
    // reading beyond the block.
    EXPECT_LE(Garbage.Len(), 16);
}

// encryptMessageWithAES adds a zero byte, so a block without one has to be enciphered by hand
// here. Decryption must then stop at the byte count rather than search for a terminator.
TEST_F(Quaylink_FileFunctionsAES, MessageWithoutZeroByteEndsWithItsBytes)
{
    TArray<uint8> Block;
    // Going through std::string leaves out the literal's closing zero, which would make seventeen
    // bytes and no longer a whole block.
    for (const char Char : std::string("ABCDEFGHIJKLMNOP"))
    {
        Block.Add(uint8(Char));
    }
    FAES::FAESKey AESKey;
    std::memcpy(AESKey.Key, Key.ToUtf8().data(), sizeof(AESKey.Key));
    FAES::EncryptData(Block.GetData(), uint64(Block.Num()), AESKey);
    EXPECT_EQ(Utf8(UFileFunctionsFTPClient::decryptMessageWithAES(FBase64::Encode(Block), Key)), "ABCDEFGHIJKLMNOP");
}

TEST_F(Quaylink_FileFunctionsAES, FilesRoundTripWithAndWithoutTheSizeField)
{
    // Sizes around a block and beyond the one-mebibyte piece the files are worked in.
    const size_t Sizes[] = {0, 1, 15, 16, 17, (1u << 20) + 5};
    for (const bool bSizeField : {false, true})
    {
        // Each pass overwrites the files of the one before. When the second round starts at size
        // 0, sealed.bin still holds 1048592 bytes, so a stale tail would show up in the
        // comparison.
        for (const size_t Size : Sizes)
        {
            SCOPED_TRACE(testing::Message() << Size << " bytes, size field " << bSizeField);
            const std::string Plain = PatternBytes(Size);
            Write("source.bin", Plain);
            ASSERT_TRUE(UFileFunctionsFTPClient::encryptFileWithAES(Absolute, Path("source.bin"), TEXT("sealed.bin"),
                                                                    Key, bSizeField));
            EXPECT_EQ(Read("sealed.bin"), ExpectedEncryption(Plain, bSizeField));
            // With a size field the passed size must be ignored, which the nonsense value -5
            // proves. Without one the caller has to supply it, since padding zeros cannot be told
            // from zeros in the content.
            ASSERT_TRUE(UFileFunctionsFTPClient::decryptFileWithAES(Project, TEXT("sealed.bin"), TEXT("opened.bin"),
                                                                    Key, bSizeField, bSizeField ? -5 : int64(Size)));
            EXPECT_EQ(Read("opened.bin"), Plain);
            // An exact listing also catches temporary files left behind.
            EXPECT_EQ(Entries(), (std::vector<std::string>{"opened.bin", "sealed.bin", "source.bin"}));
        }
    }
    EXPECT_EQ(Log.Num(), 0);
}

TEST_F(Quaylink_FileFunctionsAES, FileEncryptedOntoItselfIsReplacedOnlyWhenComplete)
{
    const std::string Plain = PatternBytes(65536);
    Write("Ledger.dat", Plain);
    {
        // The new content cannot be written in full: the source must survive untouched.
        const FFileSizeLimit Limit(16384);
        EXPECT_FALSE(UFileFunctionsFTPClient::encryptFileWithAES(Absolute, Path("Ledger.dat"), TEXT("Ledger.dat"),
                                                                 Key, true));
    }
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error,
                             TEXT("encryptFileWithAES: File could not be saved: ") + Path("Ledger.dat")));
    EXPECT_EQ(Read("Ledger.dat"), Plain);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Ledger.dat"});

    ASSERT_TRUE(UFileFunctionsFTPClient::encryptFileWithAES(Absolute, Path("Ledger.dat"), TEXT("Ledger.dat"), Key,
                                                            true));
    EXPECT_EQ(Read("Ledger.dat"), ExpectedEncryption(Plain, true));
    // The original size of 0 has no effect here, because the size field supplies 65536.
    ASSERT_TRUE(UFileFunctionsFTPClient::decryptFileWithAES(Absolute, Path("Ledger.dat"), TEXT("Ledger.dat"), Key,
                                                            true, 0));
    EXPECT_EQ(Read("Ledger.dat"), Plain);
    EXPECT_EQ(Entries(), std::vector<std::string>{"Ledger.dat"});
}

TEST_F(Quaylink_FileFunctionsAES, ReadOnlyOutputIsLeftAlone)
{
    Write("plain", "content");
    Write("sealed", "kept");
    ASSERT_TRUE(UFileFunctionsFTPClient::setReadOnly(Absolute, Path("sealed"), true));
    // A POSIX rename can replace a read-only file, as it needs write permission on the directory
    // alone; the refusal therefore cannot be left to the file system.
    EXPECT_FALSE(UFileFunctionsFTPClient::encryptFileWithAES(Absolute, Path("plain"), TEXT("sealed"), Key, false));
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error,
                             TEXT("encryptFileWithAES: File could not be saved: ") + Path("sealed")));
    EXPECT_EQ(Read("sealed"), "kept");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"plain", "sealed"}));
}

TEST_F(Quaylink_FileFunctionsAES, DamagedFilesAreRefusedAndWriteNothing)
{
    const std::string Block(16, 'x');
    // Eight 0xFF bytes read as a signed 64-bit number are -1.
    const std::string NegativeSize(8, '\xFF');
    // Lowest byte first this is 0x1000, 4096 bytes claimed for a 16-byte block. The explicit
    // length 8 is needed because the literal starts with a zero byte, where the string would
    // otherwise end.
    const std::string HugeSize = std::string("\x00\x10\x00\x00\x00\x00\x00\x00", 8);
    const TCHAR* const Corrupted = TEXT("decryptFileWithAES: The encrypted file size is smaller than the original "
                                        "file size. File may be corrupted: ");
    const TCHAR* const WrongLength = TEXT("decryptFileWithAES: Wrong data length. File could not be decrypted: ");
    // Sizes that do not fit are warnings, a broken block length an error. In the first case the
    // original size equals the file's 17 bytes, so the block length is the sole fault; 17 against
    // one block is the smallest size too large.
    const struct
    {
        const char* Why;
        std::string Content;
        bool bSizeField;
        int64 OriginalSize;
        ELogVerbosity::Type Verbosity;
        const TCHAR* Message;
    } Cases[] = {
        {"not whole blocks", Block + "y", false, 17, ELogVerbosity::Error, WrongLength},
        {"size field cut short", "12345", true, 0, ELogVerbosity::Warning, Corrupted},
        {"size field beyond the data", HugeSize + Block, true, 0, ELogVerbosity::Warning, Corrupted},
        {"size field below zero", NegativeSize + Block, true, 0, ELogVerbosity::Warning, Corrupted},
        {"original size beyond the data", Block, false, 17, ELogVerbosity::Warning, Corrupted},
        {"original size below zero", Block, false, -1, ELogVerbosity::Warning, Corrupted},
    };
    for (const auto& Case : Cases)
    {
        Log.Clear();
        Write("damaged", Case.Content);
        EXPECT_FALSE(UFileFunctionsFTPClient::decryptFileWithAES(Absolute, Path("damaged"), TEXT("out"), Key,
                                                                 Case.bSizeField, Case.OriginalSize))
            << Case.Why;
        EXPECT_EQ(Log.Num(), 1) << Case.Why;
        EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), Case.Verbosity, Case.Message + Path("damaged"))) << Case.Why;
        // The damaged input is the sole entry, so neither an output nor a partial file was made.
        EXPECT_EQ(Entries(), std::vector<std::string>{"damaged"}) << Case.Why;
    }

    Log.Clear();
    EXPECT_FALSE(UFileFunctionsFTPClient::decryptFileWithAES(Absolute, Path("missing"), TEXT("out"), Key, true, 0));
    EXPECT_TRUE(Log.Contains(TEXT("LogTemp"), ELogVerbosity::Error,
                             TEXT("decryptFileWithAES: File could not be loaded: ") + Path("missing")));
}

TEST_F(Quaylink_FileFunctionsAES, EmptyCiphertextDecryptsToAnEmptyFile)
{
    Write("empty", "");
    // Zero bytes count as whole blocks. The size field has to be off, since an empty file cannot
    // hold its eight bytes.
    ASSERT_TRUE(UFileFunctionsFTPClient::decryptFileWithAES(Absolute, Path("empty"), TEXT("out"), Key, false, 0));
    EXPECT_TRUE(Exists("out"));
    EXPECT_EQ(Read("out"), "");
}

TEST_F(Quaylink_FileFunctionsAES, NameInTheDirectoryPartIsReplacedToo)
{
    // The new name replaces the old one wherever it occurs in the path, ignoring case: quill/Quill
    // becomes enc/enc. The directory enc is therefore created first, and nothing new may appear
    // beside the source.
    Write("quill/Quill", "content");
    std::filesystem::create_directories(Native("enc"));
    ASSERT_TRUE(UFileFunctionsFTPClient::encryptFileWithAES(Absolute, Path("quill/Quill"), TEXT("enc"), Key, false));
    EXPECT_EQ(Read("enc/enc"), ExpectedEncryption("content", false));
    EXPECT_EQ(Entries("quill"), std::vector<std::string>{"Quill"});
}
