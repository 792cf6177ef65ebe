#include "FifoCall.h"
#include "FileFunctionsTestFolder.h"

#include <functional>

namespace
{
    const FString Key = TEXT("0123456789abcdef0123456789abcdef");
}

class Quaylink_FileFunctionsSpecialFiles : public FFileFunctionsTest
{
};

TEST_F(Quaylink_FileFunctionsSpecialFiles, AFifoFailsEveryFunctionThatReadsOrAppendsAtOnce)
{
    ASSERT_TRUE(MakeFifo(Native("fifo")));
    const FString Fifo = Path("fifo");
    const struct
    {
        const char* Name;
        // True when the function reported success.
        std::function<bool()> Call;
        // The Error it logs, if any.
        FString Message;
    } Cases[] = {
        {"readBytesFromFile",
         [] {
             bool bSuccess = true;
             UFileFunctionsFTPClient::readBytesFromFile(Project, TEXT("fifo"), bSuccess);
             return bSuccess;
         },
         FString()},
        {"readStringFromFile",
         [] {
             bool bSuccess = true;
             FString Data;
             UFileFunctionsFTPClient::readStringFromFile(Project, TEXT("fifo"), bSuccess, Data);
             return bSuccess;
         },
         FString()},
        {"fileToBase64String",
         [] {
             bool bSuccess = true;
             FString Text;
             FString Name;
             UFileFunctionsFTPClient::fileToBase64String(Project, TEXT("fifo"), bSuccess, Text, Name);
             return bSuccess;
         },
         FString()},
        {"getMD5FromFile",
         [] {
             bool bSuccess = true;
             FString MD5;
             UFileFunctionsFTPClient::getMD5FromFile(Project, TEXT("fifo"), bSuccess, MD5);
             return bSuccess;
         },
         FString()},
        {"encryptFileWithAES",
         [] { return UFileFunctionsFTPClient::encryptFileWithAES(Project, TEXT("fifo"), TEXT("out"), Key, true); },
         TEXT("encryptFileWithAES: File could not be loaded: ") + Fifo},
        {"decryptFileWithAES",
         [] {
             return UFileFunctionsFTPClient::decryptFileWithAES(Project, TEXT("fifo"), TEXT("out"), Key, true, 0);
         },
         TEXT("decryptFileWithAES: File could not be loaded: ") + Fifo},
        {"addBytesToFile",
         [] {
             bool bSuccess = true;
             UFileFunctionsFTPClient::addBytesToFile(Project, TEXT("fifo"), {1, 2, 3}, bSuccess);
             return bSuccess;
         },
         FString()},
    };
    for (const auto& Case : Cases)
    {
        Log.Clear();
        bool bSucceeded = true;
        EXPECT_TRUE(ReturnsWithoutTheFifosOtherEnd(Native("fifo"), [&] { bSucceeded = Case.Call(); })) << Case.Name;
        EXPECT_FALSE(bSucceeded) << Case.Name;
        EXPECT_EQ(Log.Num(), Case.Message.IsEmpty() ? 0 : 1) << Case.Name;
        if (!Case.Message.IsEmpty())
        {
            EXPECT_EQ(Log.Count(TEXT("LogTemp"), ELogVerbosity::Error, Case.Message), 1) << Case.Name;
        }
        EXPECT_EQ(Entries(), std::vector<std::string>{"fifo"}) << Case.Name;
    }
}
