#include "FifoCall.h"
#include "TempFolderTest.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/FileHelper.h"
#include "Serialization/Archive.h"

#include <memory>

namespace
{
    IPlatformFile& PlatformFile()
    {
        return FPlatformFileManager::Get().GetPlatformFile();
    }

    // Each opener reports whether it got the file open; whatever it opened is closed again.
    struct FOpener
    {
        const char* Name;
        std::function<bool(const FString&)> Opens;
    };

    const FOpener ReadOpeners[] = {
        {"OpenRead", [](const FString& Path) { return std::unique_ptr<IFileHandle>(PlatformFile().OpenRead(*Path)) != nullptr; }},
        {"CreateFileReader",
         [](const FString& Path) { return std::unique_ptr<FArchive>(IFileManager::Get().CreateFileReader(*Path)) != nullptr; }},
        {"LoadFileToArray",
         [](const FString& Path) {
             TArray<uint8> Bytes;
             return FFileHelper::LoadFileToArray(Bytes, *Path);
         }},
    };

    const FOpener AppendOpeners[] = {
        {"OpenWrite to append",
         [](const FString& Path) {
             return std::unique_ptr<IFileHandle>(PlatformFile().OpenWrite(*Path, true)) != nullptr;
         }},
        {"CreateFileWriter to append",
         [](const FString& Path) {
             return std::unique_ptr<FArchive>(IFileManager::Get().CreateFileWriter(*Path, FILEWRITE_Append)) != nullptr;
         }},
        {"WriteWholeFile after the old content",
         [](const FString& Path) {
             const uint8 Byte = 'x';
             return IFileManager::Get().WriteWholeFile(*Path, &Byte, 1, FILEWRITE_Append);
         }},
    };
}

class Host_PlatformFileSpecialFiles : public FTempFolderTest
{
};

TEST_F(Host_PlatformFileSpecialFiles, AFifoIsRefusedAtOnceForReadingAndAppending)
{
    ASSERT_TRUE(MakeFifo(Native("fifo")));
    std::vector<FOpener> Openers(std::begin(ReadOpeners), std::end(ReadOpeners));
    Openers.insert(Openers.end(), std::begin(AppendOpeners), std::end(AppendOpeners));
    for (const FOpener& Opener : Openers)
    {
        bool bOpened = true;
        EXPECT_TRUE(ReturnsWithoutTheFifosOtherEnd(Native("fifo"), [&] { bOpened = Opener.Opens(Path("fifo")); }))
            << Opener.Name;
        EXPECT_FALSE(bOpened) << Opener.Name;
    }
    struct stat Status;
    ASSERT_EQ(lstat(Native("fifo").c_str(), &Status), 0);
    EXPECT_TRUE(S_ISFIFO(Status.st_mode));
}

TEST_F(Host_PlatformFileSpecialFiles, OnlyARegularFileIsOpenedForReading)
{
    Write("file", "bytes");
    for (const FOpener& Opener : ReadOpeners)
    {
        EXPECT_TRUE(Opener.Opens(Path("file"))) << Opener.Name;
        // A device that never ends, and one that reads as empty.
        EXPECT_FALSE(Opener.Opens(TEXT("/dev/zero"))) << Opener.Name;
        EXPECT_FALSE(Opener.Opens(TEXT("/dev/null"))) << Opener.Name;
        EXPECT_FALSE(Opener.Opens(Path())) << Opener.Name;
    }
    for (const FOpener& Opener : AppendOpeners)
    {
        EXPECT_TRUE(Opener.Opens(Path("file"))) << Opener.Name;
        EXPECT_TRUE(Opener.Opens(Path(std::string("new by ") + Opener.Name))) << Opener.Name;
    }
    EXPECT_EQ(Read("file"), "bytesx");
}
