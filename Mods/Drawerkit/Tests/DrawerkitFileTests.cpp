#include "FileSizeLimit.h"
#include "TempFolderTest.h"

#include "DrawerkitBPLibrary.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace
{
    using Strings = std::vector<std::string>;

    // Listing order is up to the file system, so the names are sorted before they are compared.
    Strings Sorted(const TArray<FString>& Texts, const std::string& Prefix = {})
    {
        Strings Result;
        for (const FString& Text : Texts)
        {
            std::string Utf = Text.ToUtf8();
            // rfind with position 0 tests only the start of the text. A path outside Prefix stays
            // whole, so a result from the wrong folder shows up in the comparison.
            Result.push_back(!Prefix.empty() && Utf.rfind(Prefix, 0) == 0 ? Utf.substr(Prefix.size()) : Utf);
        }
        std::sort(Result.begin(), Result.end());
        return Result;
    }

    // Passes everything to the real file system but can be told to fail one kind of call.
    class FFaultyPlatformFile final : public IPlatformFile
    {
    public:
        bool bFailStat = false;
        bool bFailDeletes = false;

        // Installs itself on top of the physical file system, whatever was in use before. The
        // destructor likewise goes back to the physical one, so two of these must not overlap.
        FFaultyPlatformFile() : Lower(FPlatformFileManager::GetPhysicalPlatformFile())
        {
            FPlatformFileManager::Get().SetPlatformFile(*this);
        }
        ~FFaultyPlatformFile() override
        {
            // Runs when the test's scope ends, even after a failed ASSERT, so the manager never
            // keeps a reference to a dead object.
            FPlatformFileManager::Get().RestorePhysicalPlatformFile();
        }

        const TCHAR* GetName() const override { return TEXT("Faulty"); }
        bool FileExists(const TCHAR* F) override { return Lower.FileExists(F); }
        int64 FileSize(const TCHAR* F) override { return Lower.FileSize(F); }
        bool DeleteFile(const TCHAR* F) override { return !bFailDeletes && Lower.DeleteFile(F); }
        bool IsReadOnly(const TCHAR* F) override { return Lower.IsReadOnly(F); }
        bool MoveFile(const TCHAR* To, const TCHAR* From) override { return Lower.MoveFile(To, From); }
        bool SetReadOnly(const TCHAR* F, bool bValue) override { return Lower.SetReadOnly(F, bValue); }
        FDateTime GetTimeStamp(const TCHAR* F) override { return Lower.GetTimeStamp(F); }
        void SetTimeStamp(const TCHAR* F, FDateTime Time) override { Lower.SetTimeStamp(F, Time); }
        FDateTime GetAccessTimeStamp(const TCHAR* F) override { return Lower.GetAccessTimeStamp(F); }
        FString GetFilenameOnDisk(const TCHAR* F) override { return Lower.GetFilenameOnDisk(F); }
        IFileHandle* OpenRead(const TCHAR* F, bool bWrite) override { return Lower.OpenRead(F, bWrite); }
        IFileHandle* OpenWrite(const TCHAR* F, bool bAppend, bool bRead) override
        {
            return Lower.OpenWrite(F, bAppend, bRead);
        }
        bool DirectoryExists(const TCHAR* D) override { return Lower.DirectoryExists(D); }
        bool CreateDirectory(const TCHAR* D) override { return Lower.CreateDirectory(D); }
        bool DeleteDirectory(const TCHAR* D) override { return !bFailDeletes && Lower.DeleteDirectory(D); }
        FFileStatData GetStatData(const TCHAR* P) override
        {
            return bFailStat ? FFileStatData() : Lower.GetStatData(P);
        }
        bool IterateDirectory(const TCHAR* D, FDirectoryVisitor& V) override { return Lower.IterateDirectory(D, V); }
        bool IterateDirectoryStat(const TCHAR* D, FDirectoryStatVisitor& V) override
        {
            return Lower.IterateDirectoryStat(D, V);
        }
        bool IterateDirectoryRecursively(const TCHAR* D, FDirectoryVisitor& V) override
        {
            return Lower.IterateDirectoryRecursively(D, V);
        }
        bool DeleteDirectoryRecursively(const TCHAR* D) override
        {
            return !bFailDeletes && Lower.DeleteDirectoryRecursively(D);
        }
        bool CopyFile(const TCHAR* To, const TCHAR* From, EPlatformFileRead R, EPlatformFileWrite W) override
        {
            return Lower.CopyFile(To, From, R, W);
        }
        bool CopyDirectoryTree(const TCHAR* To, const TCHAR* From, bool bOverwrite) override
        {
            return Lower.CopyDirectoryTree(To, From, bOverwrite);
        }
        bool CopyDirectoryTreeForMove(const TCHAR* To, const TCHAR* From, bool bOverwrite,
                                      FDirectoryVisitor& Copied) override
        {
            return Lower.CopyDirectoryTreeForMove(To, From, bOverwrite, Copied);
        }

    private:
        IPlatformFile& Lower;
    };
}

// Adds nothing to the temporary folder; it gives the tests their suite name.
class Drawerkit_Files : public FTempFolderTest
{
};

TEST_F(Drawerkit_Files, TestsAndCreatesFolders)
{
    Write("file.txt", "x");
    EXPECT_TRUE(UDrawerkitBPLibrary::VerifyFile(Path("file.txt")));
    EXPECT_FALSE(UDrawerkitBPLibrary::VerifyFile(Path()));
    EXPECT_TRUE(UDrawerkitBPLibrary::VerifyDirectory(Path()));
    EXPECT_FALSE(UDrawerkitBPLibrary::VerifyDirectory(Path("file.txt")));
    EXPECT_TRUE(UDrawerkitBPLibrary::VerifyAndCreateDirectory(Path(), false));
    EXPECT_FALSE(UDrawerkitBPLibrary::VerifyAndCreateDirectory(Path("a/b"), false));
    // Not even the first level of "a/b" may appear when creation was not asked for.
    EXPECT_FALSE(Exists("a"));
    EXPECT_TRUE(UDrawerkitBPLibrary::VerifyAndCreateDirectory(Path("a/b/c"), true));
    EXPECT_TRUE(std::filesystem::is_directory(Native("a/b/c")));
    // file.txt is a file, so no folder can be made beneath it.
    EXPECT_FALSE(UDrawerkitBPLibrary::VerifyAndCreateDirectory(Path("file.txt/sub"), true));
}

TEST_F(Drawerkit_Files, CopyRefusesTheSourceItselfByAnyName)
{
    Write("dir/log.txt", "precious");
    // A hard link is the same file under an unrelated name, so comparing paths cannot reveal it;
    // the identity of the file has to be compared.
    ASSERT_EQ(link(Native("dir/log.txt").c_str(), Native("hard.txt").c_str()), 0);
    std::filesystem::create_symlink(Native("dir/log.txt"), Native("soft.txt"));
    const char* SameFile[] = {"dir/log.txt", "dir/./log.txt", "dir/../dir/log.txt", "hard.txt", "soft.txt"};
    for (const char* Target : SameFile)
    {
        EXPECT_FALSE(UDrawerkitBPLibrary::CopyFile(Path("dir/log.txt"), Path(Target))) << Target;
        // Read again each time because opening the source as the destination for writing would
        // empty it, even if the copy then failed.
        EXPECT_EQ(Read("dir/log.txt"), "precious") << Target;
    }
    EXPECT_TRUE(UDrawerkitBPLibrary::CopyFile(Path("dir/log.txt"), Path("copy.txt")));
    EXPECT_EQ(Read("copy.txt"), "precious");
    EXPECT_FALSE(UDrawerkitBPLibrary::CopyFile(Path("missing.txt"), Path("copy2.txt")));
    // A copy that fails for want of a source must not leave an empty file behind.
    EXPECT_FALSE(Exists("copy2.txt"));
}

TEST_F(Drawerkit_Files, MoveAndRenameKeepExistingFiles)
{
    Write("a.txt", "a");
    Write("b.txt", "b");
    EXPECT_FALSE(UDrawerkitBPLibrary::MoveFile(Path("a.txt"), Path("b.txt")));
    EXPECT_EQ(Read("a.txt"), "a");
    EXPECT_EQ(Read("b.txt"), "b");
    EXPECT_TRUE(UDrawerkitBPLibrary::MoveFile(Path("a.txt"), Path("c.txt")));
    // a.txt was moved away on the line before, so this is the case of a missing source.
    EXPECT_FALSE(UDrawerkitBPLibrary::MoveFile(Path("a.txt"), Path("d.txt")));

    Write("dir/log.txt", "log");
    EXPECT_TRUE(UDrawerkitBPLibrary::RenameFile(Path("dir/log.txt"), TEXT("old.txt")));
    EXPECT_EQ(Read("dir/old.txt"), "log");
    // The backslash counts as a separator too, even where the file system would accept it in a
    // name.
    const TCHAR* Refused[] = {TEXT(""), TEXT("."), TEXT(".."), TEXT("sub/x.txt"), TEXT("..\\x.txt"),
                              TEXT("../escaped.txt")};
    for (const TCHAR* Name : Refused)
    {
        EXPECT_FALSE(UDrawerkitBPLibrary::RenameFile(Path("dir/old.txt"), Name)) << FString(Name).ToUtf8();
        EXPECT_EQ(Read("dir/old.txt"), "log");
    }
    // From "dir", the name "../escaped.txt" would have ended up here.
    EXPECT_FALSE(Exists("escaped.txt"));
    EXPECT_FALSE(UDrawerkitBPLibrary::RenameFile(Path("dir/missing.txt"), TEXT("x.txt")));

    // Covers a path with no folder part, which is looked up in the current folder. That folder
    // belongs to the whole process, so it is changed for the one call and put back before the
    // result is checked.
    Write("root-level.txt", "r");
    const std::string OldCwd = std::filesystem::current_path();
    std::filesystem::current_path(Root);
    const bool bRenamed = UDrawerkitBPLibrary::RenameFile(TEXT("root-level.txt"), TEXT("renamed.txt"));
    std::filesystem::current_path(OldCwd);
    EXPECT_TRUE(bRenamed);
    EXPECT_EQ(Read("renamed.txt"), "r");
}

TEST_F(Drawerkit_Files, DeletesFilesAndFolders)
{
    Write("file.txt", "x");
    Write("dir/sub/y.txt", "y");
    // A folder is not a file, so DeleteFile has to leave it for DeleteDirectory.
    EXPECT_FALSE(UDrawerkitBPLibrary::DeleteFile(Path("dir")));
    EXPECT_TRUE(UDrawerkitBPLibrary::DeleteFile(Path("file.txt")));
    EXPECT_FALSE(UDrawerkitBPLibrary::DeleteFile(Path("file.txt")));
    EXPECT_FALSE(UDrawerkitBPLibrary::DeleteDirectory(Path("missing")));
    // The folder still holds sub/y.txt: deleting takes the contents along.
    EXPECT_TRUE(UDrawerkitBPLibrary::DeleteDirectory(Path("dir")));
    EXPECT_FALSE(Exists("dir"));
}

TEST_F(Drawerkit_Files, CopiesAndMovesFolderTrees)
{
    Write("src/a.txt", "a");
    Write("src/sub/b.txt", "b");
    // Neither "copy" nor "copy/deep" exists yet, so the missing parent has to be made as well.
    EXPECT_TRUE(UDrawerkitBPLibrary::CopyDirectory(Path("src"), Path("copy/deep"), false));
    EXPECT_EQ(Read("copy/deep/sub/b.txt"), "b");
    EXPECT_FALSE(UDrawerkitBPLibrary::CopyDirectory(Path("missing"), Path("copy2"), false));
    EXPECT_FALSE(Exists("copy2"));

    EXPECT_TRUE(UDrawerkitBPLibrary::MoveDirectory(Path("src"), Path("moved"), false));
    EXPECT_FALSE(Exists("src"));
    EXPECT_EQ(Read("moved/a.txt"), "a");
    EXPECT_EQ(Read("moved/sub/b.txt"), "b");
}

TEST_F(Drawerkit_Files, MovingAFolderIntoOrOntoItselfChangesNothing)
{
    Write("tree/a.txt", "a");
    Write("tree/sub/b.txt", "b");
    const char* Targets[] = {"tree", "tree/", "tree/sub", "tree/new/deeper"};
    for (const char* Target : Targets)
    {
        EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(Path("tree"), Path(Target), true)) << Target;
        EXPECT_FALSE(UDrawerkitBPLibrary::CopyDirectory(Path("tree"), Path(Target), true)) << Target;
        EXPECT_EQ(Read("tree/a.txt"), "a") << Target;
        EXPECT_EQ(Read("tree/sub/b.txt"), "b") << Target;
    }
    EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(Path("tree/sub"), Path("tree"), true));
    EXPECT_EQ(Read("tree/sub/b.txt"), "b");
    EXPECT_FALSE(Exists("tree/new"));
}

TEST_F(Drawerkit_Files, AMoveWithAnythingInTheWayChangesNothing)
{
    enum class EKind
    {
        File,
        Folder,
        DanglingLink,
        Fifo,
    };
    const struct
    {
        const char* Name;
        EKind Kind;
    } Obstacles[] = {
        {"same.txt", EKind::File},        {"same.txt", EKind::Folder}, {"same.txt", EKind::DanglingLink},
        {"same.txt", EKind::Fifo},        {"link", EKind::File},       {"sub/deep.txt", EKind::Fifo},
        {"sub", EKind::DanglingLink},
    };
    const std::string Spellings[] = {"src/", "src//", "./src", "src/.", "a/../src", Native("src")};
    const std::string OldCwd = std::filesystem::current_path();
    std::filesystem::current_path(Root);
    struct FRestoreCwd
    {
        ~FRestoreCwd() { std::filesystem::current_path(Folder); }
        std::string Folder;
    } RestoreCwd{OldCwd};
    const auto MakeSource = [this] {
        std::filesystem::remove_all(Native("src"));
        std::filesystem::remove_all(Native("dst"));
        std::filesystem::create_directories(Native("a"));
        Write("src/same.txt", "same");
        Write("src/only.txt", "only");
        Write("src/sub/deep.txt", "deep");
        std::filesystem::create_symlink("only.txt", Native("src/link"));
        std::filesystem::create_directories(Native("dst/sub"));
    };
    for (const std::string& Spelling : Spellings)
    {
        for (const auto& Obstacle : Obstacles)
        {
            MakeSource();
            const std::string InTheWay = Native("dst/") + Obstacle.Name;
            std::filesystem::remove_all(InTheWay);
            switch (Obstacle.Kind)
            {
            case EKind::File:
                Write(std::string("dst/") + Obstacle.Name, "theirs");
                break;
            case EKind::Folder:
                std::filesystem::create_directories(InTheWay);
                break;
            case EKind::DanglingLink:
                std::filesystem::create_symlink("nowhere", InTheWay);
                break;
            case EKind::Fifo:
                ASSERT_EQ(mkfifo(InTheWay.c_str(), 0644), 0);
                break;
            }
            const std::string Case = Spelling + " onto " + Obstacle.Name;
            EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(FString::FromUtf8(Spelling), TEXT("dst"), false)) << Case;
            EXPECT_EQ(Read("src/same.txt"), "same") << Case;
            EXPECT_EQ(Read("src/only.txt"), "only") << Case;
            EXPECT_EQ(Read("src/sub/deep.txt"), "deep") << Case;
            EXPECT_TRUE(std::filesystem::is_symlink(Native("src/link"))) << Case;
            EXPECT_FALSE(Exists("dst/only.txt")) << Case;
            EXPECT_TRUE(Exists(std::string("dst/") + Obstacle.Name)) << Case;
        }
        MakeSource();
        EXPECT_TRUE(UDrawerkitBPLibrary::MoveDirectory(FString::FromUtf8(Spelling), TEXT("dst"), false)) << Spelling;
        EXPECT_FALSE(Exists("src")) << Spelling;
        EXPECT_EQ(Read("dst/same.txt"), "same") << Spelling;
        EXPECT_EQ(Read("dst/sub/deep.txt"), "deep") << Spelling;
        EXPECT_EQ(Read("dst/link"), "only") << Spelling;
    }
}

TEST_F(Drawerkit_Files, AMoveLeavesWhatItCannotCopyAndFails)
{
    Write("src/a.txt", "a");
    Write("src/sub/b.txt", "b");
    ASSERT_EQ(mkfifo(Native("src/sub/pipe").c_str(), 0644), 0);
    EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(Path("src"), Path("dst"), false));
    EXPECT_EQ(Read("dst/a.txt"), "a");
    EXPECT_EQ(Read("dst/sub/b.txt"), "b");
    EXPECT_FALSE(Exists("src/a.txt"));
    EXPECT_FALSE(Exists("src/sub/b.txt"));
    EXPECT_TRUE(std::filesystem::is_fifo(Native("src/sub/pipe")));
}

TEST_F(Drawerkit_Files, AFailedCopyOrMoveLeavesNoPartialTree)
{
    Write("src/a.txt", "a");
    Write("src/sub/b.txt", "b");
    Write("src/sub/big.bin", std::string(256 * 1024, 'x'));
    Write("src/z/c.txt", "c");
    Write("dst/keep.txt", "keep");
    {
        const FFileSizeLimit FullDisk(64 * 1024);
        EXPECT_FALSE(UDrawerkitBPLibrary::CopyDirectory(Path("src"), Path("out/new"), false));
        EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(Path("src"), Path("dst"), false));
        EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(Path("src"), Path("moved"), true));
    }
    EXPECT_FALSE(Exists("out"));
    EXPECT_FALSE(Exists("moved"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Native("dst")), std::filesystem::directory_iterator()),
              1);
    EXPECT_EQ(Read("src/a.txt"), "a");
    EXPECT_EQ(Read("src/sub/b.txt"), "b");
    EXPECT_EQ(Read("src/sub/big.bin").size(), 256u * 1024);
    EXPECT_EQ(Read("src/z/c.txt"), "c");
}

TEST_F(Drawerkit_Files, CopiesRefuseReadOnlyTargets)
{
    Write("a.txt", "new");
    Write("locked.txt", "old");
    ASSERT_EQ(chmod(Native("locked.txt").c_str(), 0444), 0);
    EXPECT_FALSE(UDrawerkitBPLibrary::CopyFile(Path("a.txt"), Path("locked.txt")));
    EXPECT_EQ(Read("locked.txt"), "old");

    Write("src/a.txt", "new a");
    Write("src/sub/b.txt", "new b");
    Write("src/sub/c.txt", "new c");
    Write("dst/a.txt", "old a");
    Write("dst/sub/b.txt", "old b");
    ASSERT_EQ(chmod(Native("dst/sub/b.txt").c_str(), 0444), 0);
    EXPECT_FALSE(UDrawerkitBPLibrary::CopyDirectory(Path("src"), Path("dst"), true));
    EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(Path("src"), Path("dst"), true));
    EXPECT_EQ(Read("dst/a.txt"), "old a");
    EXPECT_EQ(Read("dst/sub/b.txt"), "old b");
    EXPECT_FALSE(Exists("dst/sub/c.txt"));
    EXPECT_EQ(Read("src/a.txt"), "new a");
    EXPECT_EQ(Read("src/sub/c.txt"), "new c");
}

TEST_F(Drawerkit_Files, AMoveThatWouldSkipFilesDeletesNothing)
{
    // same.txt exists on both sides and only.txt on one. Without overwriting, the clash stops the
    // whole move, so only.txt must not have reached dst either.
    Write("src/same.txt", "source version");
    Write("src/only.txt", "only");
    Write("dst/same.txt", "destination version");
    EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(Path("src"), Path("dst"), false));
    EXPECT_EQ(Read("src/same.txt"), "source version");
    EXPECT_EQ(Read("dst/same.txt"), "destination version");
    EXPECT_FALSE(Exists("dst/only.txt"));

    EXPECT_TRUE(UDrawerkitBPLibrary::MoveDirectory(Path("src"), Path("dst"), true));
    EXPECT_FALSE(Exists("src"));
    // The different contents tell which version won.
    EXPECT_EQ(Read("dst/same.txt"), "source version");
}

TEST_F(Drawerkit_Files, AMoveWhoseDeleteFailsKeepsBothTrees)
{
    Write("src/a.txt", "a");
    FFaultyPlatformFile Faulty;
    Faulty.bFailDeletes = true;
    EXPECT_FALSE(UDrawerkitBPLibrary::MoveDirectory(Path("src"), Path("dst"), false));
    EXPECT_EQ(Read("src/a.txt"), "a");
    EXPECT_EQ(Read("dst/a.txt"), "a");
}

TEST_F(Drawerkit_Files, ListsFilesAndFolders)
{
    Write("Data/log.txt", "");
    Write("Data/notes.TXT", "");
    Write("Data/image.png", "");
    Write("Data/Saves/slot.sav", "");
    const std::string Prefix = Native("Data") + "/";

    TArray<FString> Files = {TEXT("untouched")};
    // Finding no match counts as a failure, just like a missing folder, and leaves the array as it
    // was.
    EXPECT_FALSE(UDrawerkitBPLibrary::GetFilesInDirectory(Files, Path("Data"), TEXT("doc"), false));
    EXPECT_FALSE(UDrawerkitBPLibrary::GetFilesInDirectory(Files, Path("Missing"), TEXT(""), false));
    EXPECT_EQ(Sorted(Files), Strings{"untouched"});

    ASSERT_TRUE(UDrawerkitBPLibrary::GetFilesInDirectory(Files, Path("Data"), TEXT("txt"), false));
    // The filter ignores case, so "txt" also finds notes.TXT. The earlier "untouched" is gone: a
    // successful listing replaces the array instead of adding to it.
    EXPECT_EQ(Sorted(Files, Prefix), (Strings{"log.txt", "notes.TXT"}));
    ASSERT_TRUE(UDrawerkitBPLibrary::GetFilesInDirectory(Files, Path("Data"), TEXT(""), true));
    // Returning only file names also drops their extensions.
    EXPECT_EQ(Sorted(Files), (Strings{"image", "log", "notes"}));
    ASSERT_TRUE(UDrawerkitBPLibrary::GetFilesRecursivelyInDirectory(Files, Path("Data"), TEXT(""), false));
    // Sorting goes by byte value, so the capital S comes before the small letters.
    EXPECT_EQ(Sorted(Files, Prefix), (Strings{"Saves/slot.sav", "image.png", "log.txt", "notes.TXT"}));

    TArray<FString> Folders;
    // This function takes a search pattern rather than a plain folder, and returns bare names
    // without their path.
    ASSERT_TRUE(UDrawerkitBPLibrary::GetFoldersInDirectory(Folders, Path("Data/*")));
    EXPECT_EQ(Sorted(Folders), Strings{"Saves"});
    // Saves holds a file but no folder, and an empty result is false.
    EXPECT_FALSE(UDrawerkitBPLibrary::GetFoldersInDirectory(Folders, Path("Data/Saves/*")));
}

TEST_F(Drawerkit_Files, ReadsPropertiesAndRefusesAFailedRead)
{
    Write("five.bin", "12345");
    FPathProperties Properties;
    ASSERT_TRUE(UDrawerkitBPLibrary::GetFileOrDirectoryProperties(Properties, Path("five.bin")));
    EXPECT_EQ(Properties.FileSizeBytes, 5);
    EXPECT_FALSE(Properties.isDirectory);
    // Only a lower bound, enough to show that a real time was read.
    EXPECT_GT(Properties.ModificationDate, FDateTime(2000, 1, 1));
    ASSERT_TRUE(UDrawerkitBPLibrary::GetFileOrDirectoryProperties(Properties, Path()));
    EXPECT_TRUE(Properties.isDirectory);
    int32 Size = 0;
    ASSERT_TRUE(UDrawerkitBPLibrary::GetFileOrDirectorySize(Size, Path("five.bin")));
    EXPECT_EQ(Size, 5);

    int32 Untouched = 77;
    EXPECT_FALSE(UDrawerkitBPLibrary::GetFileOrDirectorySize(Untouched, Path("missing")));
    // Created after the successful reads, which need the stat call to work.
    FFaultyPlatformFile Faulty;
    Faulty.bFailStat = true;
    // Values that five.bin cannot produce, so any write to the struct after the failed read would
    // show.
    FPathProperties Kept(FDateTime(1), FDateTime(2), FDateTime(3), 9, true, true);
    EXPECT_FALSE(UDrawerkitBPLibrary::GetFileOrDirectoryProperties(Kept, Path("five.bin")));
    EXPECT_FALSE(UDrawerkitBPLibrary::GetFileOrDirectorySize(Untouched, Path("five.bin")));
    EXPECT_EQ(Untouched, 77);
    EXPECT_EQ(Kept.FileSizeBytes, 9);
    EXPECT_EQ(Kept.ModificationDate, FDateTime(3));
}

TEST(Drawerkit_PathProperties, SizesBeyondInt32Saturate)
{
    // INT32_MAX + 1 is 2147483648, which a plain cast would wrap to -2147483648, and 1 << 40 would
    // be cut down to 0. Both have to read as 2147483647. A size of -1 passes through unchanged,
    // since only the upper end is limited.
    const struct
    {
        int64 Size;
        int32 Expected;
    } Cases[] = {{0, 0}, {5, 5}, {int64(INT32_MAX), INT32_MAX}, {int64(INT32_MAX) + 1, INT32_MAX},
                 {int64(1) << 40, INT32_MAX}, {-1, -1}};
    for (const auto& Case : Cases)
    {
        const FPathProperties Properties(FDateTime(), FDateTime(), FDateTime(), Case.Size, false, false);
        EXPECT_EQ(Properties.FileSizeBytes, Case.Expected) << Case.Size;
    }
    const FPathProperties Zero;
    EXPECT_EQ(Zero.CreationDate.GetTicks(), 0);
    EXPECT_EQ(Zero.FileSizeBytes, 0);
    EXPECT_FALSE(Zero.isDirectory || Zero.isReadOnly);
}

TEST(Drawerkit_Paths, SplitsScriptPaths)
{
    // The folder keeps the separators it came with and loses the last one. The leading dot of
    // ".config" starts a name and not an extension, so Base is the whole name and Extension is
    // empty.
    const struct
    {
        const TCHAR* Path;
        const char* Name;
        const char* Base;
        const char* Extension;
        const char* Folder;
    } Cases[] = {
        {TEXT("C:/Data/log.txt"), "log.txt", "log", "txt", "C:/Data"},
        {TEXT("C:\\Data\\log.txt"), "log.txt", "log", "txt", "C:\\Data"},
        {TEXT("log"), "log", "log", "", ""},
        {TEXT("/home/me/.config"), ".config", ".config", "", "/home/me"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Utf8(UDrawerkitBPLibrary::GetFileName(Case.Path, true)), Case.Name);
        EXPECT_EQ(Utf8(UDrawerkitBPLibrary::GetFileName(Case.Path, false)), Case.Base);
        EXPECT_EQ(Utf8(UDrawerkitBPLibrary::GetFileExtension(Case.Path)), Case.Extension);
        EXPECT_EQ(Utf8(UDrawerkitBPLibrary::GetFilePath(Case.Path)), Case.Folder);
    }
}

TEST_F(Drawerkit_Files, OpensOnlyExistingFoldersInTheFileBrowser)
{
    Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$DRAWERKIT_TEST_OPENED\"\n");
    ASSERT_EQ(chmod(Native("bin/xdg-open").c_str(), 0755), 0);
    const std::string OldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (Native("bin") + ":" + OldPath).c_str(), 1);
    setenv("DRAWERKIT_TEST_OPENED", Native("opened").c_str(), 1);
    std::filesystem::create_directory(Native("Saved Games"));
    TArray<FString> Asked;
    FPlatformProcess::SetExploreFolderObserver([&Asked](const FString& Folder) { Asked.Add(Folder); });

    UDrawerkitBPLibrary::OpenDirectory(Path("missing"));
    UDrawerkitBPLibrary::OpenDirectory(Path("Saved Games"));
    FPlatformProcess::SetExploreFolderObserver({});
    bool bOpened = false;
    for (int32 Attempt = 0; Attempt < 2000 && !bOpened; ++Attempt)
    {
        bOpened = Read("opened").find('\n') != std::string::npos;
        FPlatformProcess::Sleep(0.005f);
    }
    setenv("PATH", OldPath.c_str(), 1);
    // Asked for in Windows' spelling, opened in the platform's.
    ASSERT_EQ(Asked.Num(), 1);
    std::string Backslashed = Native("Saved Games");
    std::ranges::replace(Backslashed, '/', '\\');
    EXPECT_EQ(Utf8(Asked[0]), Backslashed);
    ASSERT_TRUE(bOpened);
    EXPECT_EQ(Read("opened"), Native("Saved Games") + "\n");
}
