#include "FifoCall.h"
#include "TempFolderTest.h"

#include "DrawerkitBPLibrary.h"

#include <functional>

class Drawerkit_SpecialFiles : public FTempFolderTest
{
};

TEST_F(Drawerkit_SpecialFiles, AppendAndInsertRefuseAFifoAtOnce)
{
    ASSERT_TRUE(MakeFifo(Native("fifo")));
    const TArray<FString> Lines = {TEXT("new")};
    const struct
    {
        const char* Name;
        std::function<bool()> Call;
    } Cases[] = {
        {"append after", [&] { return UDrawerkitBPLibrary::AppendStringArrayToFile(Path("fifo"), Lines, false); }},
        {"append before", [&] { return UDrawerkitBPLibrary::AppendStringArrayToFile(Path("fifo"), Lines, true); }},
        {"insert", [&] { return UDrawerkitBPLibrary::InsertStringArrayToFile(Path("fifo"), Lines, 0); }},
    };
    for (const auto& Case : Cases)
    {
        bool bSaved = true;
        EXPECT_TRUE(ReturnsWithoutTheFifosOtherEnd(Native("fifo"), [&] { bSaved = Case.Call(); })) << Case.Name;
        EXPECT_FALSE(bSaved) << Case.Name;
        struct stat Status;
        ASSERT_EQ(lstat(Native("fifo").c_str(), &Status), 0);
        EXPECT_TRUE(S_ISFIFO(Status.st_mode)) << Case.Name;
    }
}
