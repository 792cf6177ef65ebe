#include "FileSizeLimit.h"
#include "TempFolderTest.h"

#include "HAL/FileManager.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Serialization/Archive.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace
{
    IPlatformFile& PlatformFile()
    {
        return FPlatformFileManager::Get().GetPlatformFile();
    }

    // A directory listing has no fixed order, so results are sorted before they are compared. With
    // a prefix, "<root>/tree/a.txt" and the prefix "<root>/" give "tree/a.txt"; text that does not
    // start with the prefix is kept whole.
    std::vector<std::string> Sorted(const TArray<FString>& Paths, const std::string& Prefix = {})
    {
        std::vector<std::string> Result;
        for (const FString& Path : Paths)
        {
            std::string Text = Path.ToUtf8();
            if (!Prefix.empty() && Text.rfind(Prefix, 0) == 0)
            {
                Text = Text.substr(Prefix.size());
            }
            Result.push_back(Text);
        }
        std::sort(Result.begin(), Result.end());
        return Result;
    }

    using Strings = std::vector<std::string>;
}

class Host_PlatformFile : public FTempFolderTest
{
};

TEST_F(Host_PlatformFile, TestsFilesAndFoldersAndTheirProperties)
{
    Write("dir/a.txt", "12345");
    // A link to a file counts as an existing file, because the check follows it to its target.
    std::filesystem::create_symlink(Native("dir/a.txt"), Native("link.txt"));
    EXPECT_TRUE(PlatformFile().FileExists(*Path("dir/a.txt")));
    EXPECT_TRUE(PlatformFile().FileExists(*Path("link.txt")));
    EXPECT_FALSE(PlatformFile().FileExists(*Path("dir")));
    EXPECT_TRUE(PlatformFile().DirectoryExists(*Path("dir")));
    EXPECT_TRUE(PlatformFile().DirectoryExists(*(Path() + TEXT("\\dir"))));
    EXPECT_FALSE(PlatformFile().DirectoryExists(*Path("dir/a.txt")));
    EXPECT_EQ(PlatformFile().FileSize(*Path("dir/a.txt")), 5);
    // A missing file gives -1, which keeps it apart from an empty file of size 0.
    EXPECT_EQ(PlatformFile().FileSize(*Path("missing")), -1);

    const FFileStatData File = PlatformFile().GetStatData(*Path("dir/a.txt"));
    ASSERT_TRUE(File.bIsValid);
    EXPECT_EQ(File.FileSize, 5);
    EXPECT_FALSE(File.bIsDirectory);
    EXPECT_FALSE(File.bIsReadOnly);
    // The window of one minute ahead and ten minutes back allows for clock differences and slow
    // runs while still catching a wrong epoch or time zone.
    EXPECT_LE(File.ModificationTime, FDateTime::UtcNow() + FTimespan::FromMinutes(1));
    EXPECT_GT(File.ModificationTime, FDateTime::UtcNow() - FTimespan::FromMinutes(10));
    EXPECT_GT(File.CreationTime, FDateTime(2000, 1, 1));

    const FFileStatData Folder = PlatformFile().GetStatData(*Path("dir"));
    ASSERT_TRUE(Folder.bIsValid);
    EXPECT_TRUE(Folder.bIsDirectory);
    EXPECT_FALSE(PlatformFile().GetStatData(*Path("missing")).bIsValid);

    // The flag is read back in two ways, through IsReadOnly and through the stat data, so that
    // both stay in agreement.
    ASSERT_TRUE(PlatformFile().SetReadOnly(*Path("dir/a.txt"), true));
    EXPECT_TRUE(PlatformFile().IsReadOnly(*Path("dir/a.txt")));
    EXPECT_TRUE(PlatformFile().GetStatData(*Path("dir/a.txt")).bIsReadOnly);
    ASSERT_TRUE(PlatformFile().SetReadOnly(*Path("dir/a.txt"), false));
    EXPECT_FALSE(PlatformFile().IsReadOnly(*Path("dir/a.txt")));

    // The stamp is a whole number of seconds, so the exact comparison does not depend on how
    // finely the file system stores times.
    const FDateTime Stamp(2020, 5, 17, 8, 30, 0);
    PlatformFile().SetTimeStamp(*Path("dir/a.txt"), Stamp);
    EXPECT_EQ(PlatformFile().GetTimeStamp(*Path("dir/a.txt")), Stamp);
    EXPECT_EQ(PlatformFile().GetTimeStamp(*Path("missing")), FDateTime::MinValue());
}

TEST_F(Host_PlatformFile, CreatesAndDeletesFolders)
{
    EXPECT_TRUE(PlatformFile().CreateDirectoryTree(*Path("a/b/c")));
    EXPECT_TRUE(Exists("a/b/c"));
    // Creating a folder that already exists succeeds, but CreateDirectory makes one level only:
    // "x/y" fails because "x" is missing.
    EXPECT_TRUE(PlatformFile().CreateDirectory(*Path("a")));
    EXPECT_FALSE(PlatformFile().CreateDirectory(*Path("x/y")));
    Write("a/b/file", "x");
    // The plain delete refuses a folder with content; here "a/b" still holds "c" and "file".
    // DeleteFile refuses folders altogether, and only the recursive call removes the whole tree.
    EXPECT_FALSE(PlatformFile().DeleteDirectory(*Path("a/b")));
    EXPECT_TRUE(PlatformFile().DeleteDirectory(*Path("a/b/c")));
    EXPECT_FALSE(PlatformFile().DeleteFile(*Path("a/b")));
    EXPECT_TRUE(PlatformFile().DeleteDirectoryRecursively(*Path("a")));
    EXPECT_FALSE(Exists("a"));
    // Deleting a tree that is already gone reports failure, so a caller that only wants it absent
    // must not treat false as an error by itself.
    EXPECT_FALSE(PlatformFile().DeleteDirectoryRecursively(*Path("a")));
}

TEST_F(Host_PlatformFile, CopyReplacesATargetButNeverTheSourceItself)
{
    Write("dir/a.txt", "source");
    Write("dir/b.txt", "old");
    ASSERT_EQ(chmod(Native("dir/a.txt").c_str(), 0640), 0);
    EXPECT_TRUE(PlatformFile().CopyFile(*Path("dir/new.txt"), *Path("dir/a.txt")));
    EXPECT_EQ(Read("dir/new.txt"), "source");
    struct stat Status;
    ASSERT_EQ(stat(Native("dir/new.txt").c_str(), &Status), 0);
    EXPECT_EQ(Status.st_mode & 0777, 0640u);
    EXPECT_TRUE(PlatformFile().CopyFile(*Path("dir/b.txt"), *Path("dir/a.txt")));
    EXPECT_EQ(Read("dir/b.txt"), "source");
    EXPECT_FALSE(PlatformFile().CopyFile(*Path("dir/c.txt"), *Path("dir/missing.txt")));
    EXPECT_FALSE(PlatformFile().CopyFile(*Path("dir"), *Path("dir/a.txt")));
    EXPECT_FALSE(PlatformFile().CopyFile(*Path("dir-copy"), *Path("dir")));
    EXPECT_FALSE(Exists("dir-copy"));

    ASSERT_EQ(link(Native("dir/a.txt").c_str(), Native("hard.txt").c_str()), 0);
    std::filesystem::create_symlink(Native("dir/a.txt"), Native("soft.txt"));
    const char* SameFile[] = {"dir/a.txt", "dir/./a.txt", "dir//a.txt", "dir/../dir/a.txt", "hard.txt", "soft.txt"};
    for (const char* Target : SameFile)
    {
        EXPECT_FALSE(PlatformFile().CopyFile(*Path(Target), *Path("dir/a.txt"))) << Target;
        EXPECT_FALSE(PlatformFile().CopyFile(*Path("dir/a.txt"), *Path(Target))) << Target;
        EXPECT_EQ(Read("dir/a.txt"), "source") << Target;
    }
}

TEST_F(Host_PlatformFile, CopyOntoAFileOnAnotherFileSystemThanTheWorkingFolder)
{
    struct stat Here;
    struct stat Shm;
    if (stat(".", &Here) != 0 || stat("/dev/shm", &Shm) != 0 || Here.st_dev == Shm.st_dev)
    {
        GTEST_SKIP() << "needs /dev/shm on another file system than the working folder";
    }
    std::string Other = "/dev/shm/kestrova-copy-XXXXXX";
    ASSERT_NE(mkdtemp(Other.data()), nullptr);
    struct FRemove
    {
        ~FRemove() { std::filesystem::remove_all(Folder); }
        std::string Folder;
    } Remove{Other};
    Write("a.txt", "new");
    std::ofstream(Other + "/b.txt") << "old";
    EXPECT_TRUE(PlatformFile().CopyFile(*FString::FromUtf8(Other + "/b.txt"), *Path("a.txt")));
    std::ifstream Copied(Other + "/b.txt");
    std::string Content;
    std::getline(Copied, Content);
    EXPECT_EQ(Content, "new");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Other), std::filesystem::directory_iterator()), 1);
}

TEST_F(Host_PlatformFile, CopiesRefuseReadOnlyTargets)
{
    Write("a.txt", "new");
    Write("locked.txt", "old");
    ASSERT_EQ(chmod(Native("locked.txt").c_str(), 0444), 0);
    ASSERT_TRUE(PlatformFile().IsReadOnly(*Path("locked.txt")));
    EXPECT_FALSE(PlatformFile().CopyFile(*Path("locked.txt"), *Path("a.txt")));
    EXPECT_EQ(Read("locked.txt"), "old");

    // Files the copy would replace stand beside the read-only one, so that one of them comes first in any walk.
    for (int Index = 0; Index < 20; ++Index)
    {
        Write("src/f" + std::to_string(Index), "new");
        Write("dst/f" + std::to_string(Index), "old");
    }
    Write("src/sub/b.txt", "new b");
    Write("src/sub/c.txt", "new c");
    Write("dst/sub/b.txt", "old b");
    ASSERT_EQ(chmod(Native("dst/sub/b.txt").c_str(), 0444), 0);
    EXPECT_FALSE(PlatformFile().CopyDirectoryTree(*Path("dst"), *Path("src"), true));
    for (int Index = 0; Index < 20; ++Index)
    {
        EXPECT_EQ(Read("dst/f" + std::to_string(Index)), "old") << Index;
    }
    EXPECT_EQ(Read("dst/sub/b.txt"), "old b");
    EXPECT_FALSE(Exists("dst/sub/c.txt"));
    // Without overwriting nothing is replaced, so a read-only file in the way is only kept.
    EXPECT_TRUE(PlatformFile().CopyDirectoryTree(*Path("dst"), *Path("src"), false));
    EXPECT_EQ(Read("dst/sub/b.txt"), "old b");
    EXPECT_EQ(Read("dst/sub/c.txt"), "new c");
}

TEST_F(Host_PlatformFile, MoveNeverReplacesATarget)
{
    Write("a.txt", "a");
    Write("b.txt", "b");
    // An existing target makes the move fail with both files untouched. A plain POSIX rename would
    // silently replace it.
    EXPECT_FALSE(PlatformFile().MoveFile(*Path("b.txt"), *Path("a.txt")));
    EXPECT_EQ(Read("a.txt"), "a");
    EXPECT_EQ(Read("b.txt"), "b");
    EXPECT_FALSE(PlatformFile().MoveFile(*Path("c.txt"), *Path("missing.txt")));
    EXPECT_TRUE(PlatformFile().MoveFile(*Path("c.txt"), *Path("a.txt")));
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Read("c.txt"), "a");
}

TEST_F(Host_PlatformFile, MoveAcrossDevicesRemovesTheSourceAfterTheCopy)
{
    struct stat Here;
    struct stat Shm;
    // A rename cannot cross devices, so the copy-and-delete path is reached only when the two
    // folders have different device numbers. Otherwise the test would pass without covering it.
    if (stat(Root.c_str(), &Here) != 0 || stat("/dev/shm", &Shm) != 0 || Here.st_dev == Shm.st_dev)
    {
        GTEST_SKIP() << "needs /dev/shm on another device than the temporary folder";
    }
    Write("a.txt", "across");
    // The process id keeps test runs that happen at the same time from sharing a target.
    const std::string Target = "/dev/shm/kestrova-move-" + std::to_string(getpid());
    const FString TargetPath = FString::FromUtf8(Target);
    EXPECT_TRUE(PlatformFile().MoveFile(*TargetPath, *Path("a.txt")));
    EXPECT_FALSE(Exists("a.txt"));
    // The target now exists, so the second move must fail, and the source must survive because
    // nothing was copied.
    Write("b.txt", "kept");
    EXPECT_FALSE(PlatformFile().MoveFile(*TargetPath, *Path("b.txt")));
    EXPECT_EQ(Read("b.txt"), "kept");
    std::ifstream Moved(Target);
    std::string Content;
    std::getline(Moved, Content);
    EXPECT_EQ(Content, "across");
    // The target lies in /dev/shm and not below Root, so the test removes it itself.
    unlink(Target.c_str());
}

TEST_F(Host_PlatformFile, WalksNeverFollowALinkOutOfTheTree)
{
    Write("outside/secret.txt", "keep me");
    Write("tree/a.txt", "a");
    Write("tree/sub/b.log", "b");
    // Three links set the trap: one to a folder outside the tree, one back to the tree's own top,
    // and one to a file outside. Following the second would make a walk go round in circles.
    std::filesystem::create_directory_symlink(Native("outside"), Native("tree/out"));
    std::filesystem::create_directory_symlink(Native("tree"), Native("tree/sub/loop"));
    std::filesystem::create_symlink(Native("outside/secret.txt"), Native("tree/secret-link.txt"));

    TArray<FString> Found;
    PlatformFile().FindFilesRecursively(Found, *Path("tree"), nullptr);
    // The link to a file is listed under its own name, but "tree/out/secret.txt" is absent because
    // the walk does not enter a linked folder.
    EXPECT_EQ(Sorted(Found, Native() + "/"), (Strings{"tree/a.txt", "tree/secret-link.txt", "tree/sub/b.log"}));

    TArray<FString> Folders;
    // The visitor returns true for each entry, and the walk goes on to report all three folders.
    PlatformFile().IterateDirectoryRecursively(*Path("tree"), [&Folders](const TCHAR* Entry, bool bIsDirectory) {
        if (bIsDirectory)
        {
            Folders.Add(Entry);
        }
        return true;
    });
    // Links to folders are reported as folders although they are not entered, so a visitor cannot
    // tell them from real ones by the flag.
    EXPECT_EQ(Sorted(Folders, Native() + "/"), (Strings{"tree/out", "tree/sub", "tree/sub/loop"}));

    // Links are copied as links. Copying what they point to would bring in outside content and
    // would never finish on the loop.
    ASSERT_TRUE(PlatformFile().CopyDirectoryTree(*Path("copy"), *Path("tree"), false));
    EXPECT_TRUE(std::filesystem::is_symlink(Native("copy/out")));
    EXPECT_TRUE(std::filesystem::is_symlink(Native("copy/sub/loop")));
    EXPECT_EQ(Read("copy/sub/b.log"), "b");

    // Deletion removes the links and leaves their targets alone, which is why the outside file is
    // read again afterwards.
    EXPECT_TRUE(PlatformFile().DeleteDirectoryRecursively(*Path("tree")));
    EXPECT_FALSE(Exists("tree"));
    EXPECT_EQ(Read("outside/secret.txt"), "keep me");
    // The same rule holds when the starting path is itself a link: the link goes, the folder
    // behind it stays.
    std::filesystem::create_directory_symlink(Native("outside"), Native("link-to-outside"));
    EXPECT_TRUE(PlatformFile().DeleteDirectoryRecursively(*Path("link-to-outside")));
    EXPECT_FALSE(Exists("link-to-outside"));
    EXPECT_EQ(Read("outside/secret.txt"), "keep me");
}

TEST_F(Host_PlatformFile, FindsFilesByExtension)
{
    // The extension is what FPaths::GetExtension reads: after the name's last dot, not a leading one, and a
    // backslash ends a folder as a slash does.
    for (const char* File : {"a.txt", "b.TXT", "ctxt", "d.log", ".txt", "f.tar.Txt", "g.txt.bak", "i.txt\\plain",
                             "\u00e4rger.\u00c4\u00d6", "h.txt/noext", "sub/e.txt"})
    {
        // "h.txt/noext" creates a folder whose name ends in ".txt", which must not turn up as a
        // file. In "i.txt\\plain" the backslash is an ordinary character of a Linux file name, yet
        // it ends a folder for GetExtension, so that file has no extension.
        Write(std::string("dir/") + File, "");
    }
    // The order is by bytes, as Sorted produces it: the dot comes before the letters, and the
    // non-ASCII name comes last because its UTF-8 bytes are above 127. Files in the subfolders
    // "h.txt" and "sub" are missing since FindFiles stays in one folder.
    const Strings Every = {".txt", "a.txt", "b.TXT", "ctxt", "d.log", "f.tar.Txt", "g.txt.bak", "i.txt\\plain",
                           "\u00e4rger.\u00c4\u00d6"};
    const std::string Prefix = Native("dir") + "/";
    // The extension may be given bare, with a dot or as "*.txt", and is compared without regard to
    // case, for non-ASCII letters too. Null and an empty string both mean no filter. "ctxt" never
    // matches "txt", which rules out a plain comparison of the name's ending.
    const struct
    {
        const TCHAR* Extension;
        Strings Expected;
    } Cases[] = {
        {TEXT("txt"), {"a.txt", "b.TXT", "f.tar.Txt"}},
        {TEXT(".txt"), {"a.txt", "b.TXT", "f.tar.Txt"}},
        {TEXT("*.txt"), {"a.txt", "b.TXT", "f.tar.Txt"}},
        {TEXT("BAK"), {"g.txt.bak"}},
        {TEXT("\u00e4\u00f6"), {"\u00e4rger.\u00c4\u00d6"}},
        {TEXT(""), Every},
        {nullptr, Every},
        {TEXT("png"), {}},
    };
    for (const auto& Case : Cases)
    {
        TArray<FString> Found;
        PlatformFile().FindFiles(Found, *Path("dir"), Case.Extension);
        // The null case needs its own label, so that no FString is built from a null pointer for
        // the message.
        EXPECT_EQ(Sorted(Found, Prefix), Case.Expected) << (Case.Extension ? FString(Case.Extension).ToUtf8() : "null");
    }
    TArray<FString> Recursive;
    PlatformFile().FindFilesRecursively(Recursive, *Path("dir"), TEXT("txt"));
    EXPECT_EQ(Sorted(Recursive, Prefix), (Strings{"a.txt", "b.TXT", "f.tar.Txt", "sub/e.txt"}));
}

TEST_F(Host_PlatformFile, TreeCopyRefusesSameOrNestedFolders)
{
    Write("a/file.txt", "a");
    Write("a/b/inner.txt", "b");
    std::filesystem::create_directory_symlink(Native("a"), Native("alias"));
    const struct
    {
        const char* Destination;
        const char* Source;
    } Cases[] = {
        {"a", "a"}, {"a/./", "a"}, {"alias", "a"}, {"a/b", "a"}, {"a/new", "a"}, {"alias/b", "a"}, {"a", "a/b"},
    };
    for (const auto& Case : Cases)
    {
        EXPECT_FALSE(PlatformFile().CopyDirectoryTree(*Path(Case.Destination), *Path(Case.Source), true))
            << Case.Destination << " from " << Case.Source;
        EXPECT_EQ(Read("a/file.txt"), "a");
        EXPECT_EQ(Read("a/b/inner.txt"), "b");
    }
    EXPECT_FALSE(Exists("a/new"));
    EXPECT_FALSE(PlatformFile().CopyDirectoryTree(*Path("c"), *Path("missing"), true));
}

TEST_F(Host_PlatformFile, AFailedTreeCopyRemovesWhatItCreated)
{
    Write("src/a.txt", "a");
    Write("src/sub/b.txt", "b");
    Write("src/sub/deep/c.txt", "c");
    Write("src/sub/big.bin", std::string(256 * 1024, 'x'));
    std::filesystem::create_symlink("a.txt", Native("src/link"));
    Write("dst/keep.txt", "keep");
    Write("dst/sub/mine.txt", "mine");
    // Files the copy replaces stand beside the folder where it fails, so that some of them come first in any walk.
    Strings Expected = {"keep.txt", "sub", "sub/mine.txt"};
    for (int Index = 0; Index < 20; ++Index)
    {
        Write("src/same" + std::to_string(Index), "new");
        Write("dst/same" + std::to_string(Index), "old");
        Expected.push_back("same" + std::to_string(Index));
    }
    std::sort(Expected.begin(), Expected.end());
    {
        const FFileSizeLimit FullDisk(64 * 1024);
        EXPECT_FALSE(PlatformFile().CopyDirectoryTree(*Path("fresh/made"), *Path("src"), false));
        EXPECT_FALSE(PlatformFile().CopyDirectoryTree(*Path("dst"), *Path("src"), true));
        EXPECT_FALSE(PlatformFile().CopyFile(*Path("dst/keep.txt"), *Path("src/sub/big.bin")));
    }
    EXPECT_FALSE(Exists("fresh"));
    std::vector<std::string> Left;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Native("dst")))
    {
        Left.push_back(Entry.path().string().substr(Native("dst/").size()));
    }
    std::sort(Left.begin(), Left.end());
    EXPECT_EQ(Left, Expected);
    EXPECT_EQ(Read("dst/keep.txt"), "keep");
    // A file replaced before the failure stays replaced; none is left half written.
    for (int Index = 0; Index < 20; ++Index)
    {
        const std::string Content = Read("dst/same" + std::to_string(Index));
        EXPECT_TRUE(Content == "old" || Content == "new") << Index << ": " << Content;
    }
    EXPECT_EQ(Read("src/sub/big.bin").size(), 256u * 1024);
}

TEST_F(Host_PlatformFile, TreeCopyKeepsOrReplacesExistingFiles)
{
    Write("src/same.txt", "new");
    Write("src/sub/deep.txt", "deep");
    std::filesystem::create_symlink("same.txt", Native("src/link"));
    Write("dst/same.txt", "old");
    Write("dst/other.txt", "other");
    Write("dst/link", "a file");
    ASSERT_TRUE(PlatformFile().CopyDirectoryTree(*Path("dst"), *Path("src"), false));
    EXPECT_EQ(Read("dst/same.txt"), "old");
    EXPECT_EQ(Read("dst/sub/deep.txt"), "deep");
    EXPECT_EQ(Read("dst/other.txt"), "other");
    EXPECT_FALSE(std::filesystem::is_symlink(Native("dst/link")));
    ASSERT_TRUE(PlatformFile().CopyDirectoryTree(*Path("dst"), *Path("src"), true));
    EXPECT_EQ(Read("dst/same.txt"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(Native("dst/link")));

    // A new folder takes its source's permissions; folders made for the target are left as made.
    ASSERT_EQ(chmod(Native("src/sub").c_str(), 0750), 0);
    ASSERT_TRUE(PlatformFile().CopyDirectoryTree(*Path("fresh/made"), *Path("src"), false));
    EXPECT_EQ(Read("fresh/made/sub/deep.txt"), "deep");
    struct stat Status;
    ASSERT_EQ(stat(Native("fresh/made/sub").c_str(), &Status), 0);
    EXPECT_EQ(Status.st_mode & 07777, 0750u);
    ASSERT_EQ(stat(Native("fresh/made").c_str(), &Status), 0);
    EXPECT_EQ(Status.st_mode & S_IRWXU, unsigned(S_IRWXU));

    // A folder cannot be copied where a file stands: the copy fails, the file stays and what it made is gone.
    Write("clash/sub", "a file");
    EXPECT_FALSE(PlatformFile().CopyDirectoryTree(*Path("clash"), *Path("src"), true));
    EXPECT_EQ(Read("clash/sub"), "a file");
    EXPECT_FALSE(Exists("clash/same.txt"));
}

TEST_F(Host_PlatformFile, ReadsAndWritesThroughHandles)
{
    {
        // The handle is owned by the caller. The inner scope destroys it, and so closes the file,
        // before the next one opens it.
        std::unique_ptr<IFileHandle> Writer(PlatformFile().OpenWrite(*Path("h.bin")));
        ASSERT_TRUE(Writer);
        const uint8 Bytes[] = {1, 2, 3, 4};
        EXPECT_TRUE(Writer->Write(Bytes, 4));
    }
    {
        // The second argument asks to append: one more byte after the four written above gives a
        // size of 5.
        std::unique_ptr<IFileHandle> Appender(PlatformFile().OpenWrite(*Path("h.bin"), true));
        ASSERT_TRUE(Appender);
        const uint8 More[] = {5};
        EXPECT_TRUE(Appender->Write(More, 1));
        EXPECT_EQ(Appender->Size(), 5);
    }
    std::unique_ptr<IFileHandle> Reader(PlatformFile().OpenRead(*Path("h.bin")));
    ASSERT_TRUE(Reader);
    uint8 Read[5] = {};
    // The file holds 1, 2, 3, 4, 5. Four bytes from offset 1 are 2 to 5, which leaves the position
    // at the end, so reading one more byte must fail.
    EXPECT_TRUE(Reader->Seek(1));
    EXPECT_TRUE(Reader->Read(Read, 4));
    EXPECT_EQ(Read[0], 2);
    EXPECT_EQ(Read[3], 5);
    EXPECT_FALSE(Reader->Read(Read, 1));
    // Two back from the end of 5 bytes is offset 3.
    EXPECT_TRUE(Reader->SeekFromEnd(-2));
    EXPECT_EQ(Reader->Tell(), 3);
    EXPECT_EQ(PlatformFile().OpenRead(*Path("missing")), nullptr);
    EXPECT_EQ(PlatformFile().OpenRead(*Path()), nullptr);
}

TEST_F(Host_PlatformFile, SmallReadsSeeksAndTellsAgreeWithTheFile)
{
    std::string Content(200000, '\0');
    for (size_t Index = 0; Index < Content.size(); ++Index)
    {
        // The product alone would repeat every 256 bytes; adding Index / 256 shifts each block by
        // one. Index 0 gives 0 while index 256 gives 1, so data read from a wrong nearby offset
        // shows up as a difference.
        Content[Index] = char(Index * 131 + Index / 256);
    }
    Write("pieces.bin", Content);
    std::unique_ptr<IFileHandle> Reader(PlatformFile().OpenRead(*Path("pieces.bin")));
    ASSERT_TRUE(Reader);
    // Small and large reads in turn, and jumps back and forth between them.
    const struct
    {
        int64 SeekTo; // -1: read on from where the last read ended
        // The first four steps end at 1024, 1031, 101031 and 101034. The jump to 10 then reads up
        // to 65546, the next read up to 131081, and the step at 199990 stops exactly at the end of
        // the file, which must still succeed.
        int64 Count;
    } Steps[] = {{-1, 1024}, {-1, 7}, {-1, 100000}, {-1, 3}, {10, 65536}, {-1, 65535}, {199990, 10}, {5, 1}};
    int64 Position = 0;
    for (const auto& Step : Steps)
    {
        if (Step.SeekTo >= 0)
        {
            ASSERT_TRUE(Reader->Seek(Step.SeekTo));
            Position = Step.SeekTo;
        }
        std::string Piece(size_t(Step.Count), '\0');
        ASSERT_TRUE(Reader->Read(reinterpret_cast<uint8*>(Piece.data()), Step.Count)) << "at " << Position;
        // Position is the test's own count of where the handle should be, so a wrong offset is
        // caught both in the data and by Tell.
        EXPECT_EQ(Piece, Content.substr(size_t(Position), size_t(Step.Count))) << "at " << Position;
        Position += Step.Count;
        EXPECT_EQ(Reader->Tell(), Position);
    }
    uint8 Past[16];
    // Only 5 bytes remain from here, so a request for 16 fails as a whole. The handle must stay
    // usable afterwards, as the seek and the read of the last byte show.
    ASSERT_TRUE(Reader->Seek(199995));
    EXPECT_FALSE(Reader->Read(Past, 16)) << "the file ends first";
    EXPECT_TRUE(Reader->SeekFromEnd(-1));
    EXPECT_TRUE(Reader->Read(Past, 1));
    EXPECT_EQ(char(Past[0]), Content.back());
}

class Host_PlatformFileManager : public FTempFolderTest
{
};

TEST_F(Host_PlatformFileManager, FindsNamesByWildcard)
{
    Write("dir/Report.TXT", "");
    Write("dir/notes.txt", "");
    Write("dir/image.png", "");
    std::filesystem::create_directory(Native("dir/Saves"));
    const struct
    {
        const char* Pattern;
        bool bFiles;
        bool bDirectories;
        Strings Expected;
    } Cases[] = {
        {"dir/*.txt", true, false, {"Report.TXT", "notes.txt"}},
        {"dir/*.*", true, false, {"Report.TXT", "image.png", "notes.txt"}},
        {"dir/*", false, true, {"Saves"}},
        {"dir/?otes.*", true, true, {"notes.txt"}},
    };
    for (const auto& Case : Cases)
    {
        TArray<FString> Names;
        // The names come back without their folder, which is why Sorted gets no prefix here.
        IFileManager::Get().FindFiles(Names, *Path(Case.Pattern), Case.bFiles, Case.bDirectories);
        EXPECT_EQ(Sorted(Names), Case.Expected) << Case.Pattern;
    }
    // The folder's own name, matched in its parent: the pattern is taken as it stands.
    TArray<FString> Itself;
    IFileManager::Get().FindFiles(Itself, *Path("dir"), false, true);
    EXPECT_EQ(Sorted(Itself), Strings{"dir"});
}

TEST_F(Host_PlatformFileManager, ShortensPathsInsideTheProgramFolder)
{
    // The program folder is moved into the temporary folder for this test and has to be cleared at
    // the end, as it is shared by the process.
    FPlatformProcess::SetBaseDir(Path("game/Binaries"));
    EXPECT_EQ(Utf8(IFileManager::Get().ConvertToRelativePath(*Path("game/Binaries/Saves/a.sav"))), "Saves/a.sav");
    // A path outside the program folder comes back in full with forward slashes, not as
    // "../Content/b". The ".." in the next case is collapsed first, so that path does count as
    // inside.
    EXPECT_EQ(Utf8(IFileManager::Get().ConvertToRelativePath(*(Path("game") + TEXT("\\Content\\b")))),
              Native("game/Content/b"));
    EXPECT_EQ(Utf8(IFileManager::Get().ConvertToRelativePath(*Path("game/Binaries/../Binaries/x"))), "x");
    EXPECT_EQ(Utf8(IFileManager::Get().ConvertToRelativePath(TEXT("already\\relative"))), "already/relative");
    FPlatformProcess::SetBaseDir(FString());
}

TEST_F(Host_PlatformFileManager, WholeFileWritesKeepTheOldFileUntilTheNewOneIsComplete)
{
    Write("doc.txt", "old");
    // The mode must survive the write: if a new file takes the old one's place, it has to take
    // over 0600 as well.
    ASSERT_EQ(chmod(Native("doc.txt").c_str(), 0600), 0);
    const std::string Text = "new content";
    const auto* Bytes = reinterpret_cast<const uint8*>(Text.data());
    ASSERT_TRUE(IFileManager::Get().WriteWholeFile(*Path("doc.txt"), Bytes, int64(Text.size()), 0));
    EXPECT_EQ(Read("doc.txt"), "new content");
    struct stat Status;
    ASSERT_EQ(stat(Native("doc.txt").c_str(), &Status), 0);
    EXPECT_EQ(Status.st_mode & 0777, 0600u);

    // Three bytes of the text are "new", added after the 11 already there. The flag after it
    // refuses because the file exists.
    ASSERT_TRUE(IFileManager::Get().WriteWholeFile(*Path("doc.txt"), Bytes, 3, FILEWRITE_Append));
    EXPECT_EQ(Read("doc.txt"), "new contentnew");
    EXPECT_FALSE(IFileManager::Get().WriteWholeFile(*Path("doc.txt"), Bytes, 3, FILEWRITE_NoReplaceExisting));
    // Missing parent folders are created by the write itself.
    ASSERT_TRUE(IFileManager::Get().WriteWholeFile(*Path("made/deep/doc.txt"), Bytes, 3, 0));
    EXPECT_EQ(Read("made/deep/doc.txt"), "new");

    // Writing to a link changes the file it points to. Putting a new file in place of the link
    // would leave doc.txt with its old content.
    std::filesystem::create_symlink(Native("doc.txt"), Native("link.txt"));
    ASSERT_TRUE(IFileManager::Get().WriteWholeFile(*Path("link.txt"), Bytes, 3, 0));
    EXPECT_TRUE(std::filesystem::is_symlink(Native("link.txt")));
    EXPECT_EQ(Read("doc.txt"), "new");

    // Without write permission the call is refused and the content kept; FILEWRITE_EvenIfReadOnly
    // overrides that, and two bytes leave "ne".
    ASSERT_EQ(chmod(Native("doc.txt").c_str(), 0400), 0);
    EXPECT_FALSE(IFileManager::Get().WriteWholeFile(*Path("doc.txt"), Bytes, 2, 0));
    EXPECT_EQ(Read("doc.txt"), "new");
    EXPECT_TRUE(IFileManager::Get().WriteWholeFile(*Path("doc.txt"), Bytes, 2, FILEWRITE_EvenIfReadOnly));
    EXPECT_EQ(Read("doc.txt"), "ne");

    size_t Leftovers = 0;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Root))
    {
        // The comparison adds 1 for each ".tmp" file found anywhere below Root; neither the
        // completed nor the refused writes may leave one behind.
        Leftovers += Entry.path().extension() == ".tmp";
    }
    EXPECT_EQ(Leftovers, 0u);
}

TEST_F(Host_PlatformFileManager, FileArchivesWriteAppendRefuseAndRead)
{
    const uint8 Bytes[] = {'a', 'b', 'c', 'd'};
    {
        std::unique_ptr<FArchive> Writer(IFileManager::Get().CreateFileWriter(*Path("made/deep/a.bin")));
        ASSERT_TRUE(Writer);
        EXPECT_TRUE(Writer->IsSaving());
        // Serialize takes a pointer to writable bytes because the same call also loads, hence the
        // cast; a saving archive only reads from it.
        Writer->Serialize(const_cast<uint8*>(Bytes), 4);
        EXPECT_EQ(Writer->Tell(), 4);
        EXPECT_TRUE(Writer->Close());
    }
    {
        std::unique_ptr<FArchive> Appender(IFileManager::Get().CreateFileWriter(*Path("made/deep/a.bin"),
                                                                                FILEWRITE_Append));
        ASSERT_TRUE(Appender);
        // An appending archive counts the existing content, so size and position both start at 4
        // and not at 0.
        EXPECT_EQ(Appender->TotalSize(), 4);
        EXPECT_EQ(Appender->Tell(), 4);
        // There is no Close here: destroying the archive at the end of the scope has to bring the
        // last two bytes to the file.
        Appender->Serialize(const_cast<uint8*>(Bytes), 2);
    }
    EXPECT_EQ(Read("made/deep/a.bin"), "abcdab");
    // An existing file is left alone when the caller asked not to replace one.
    EXPECT_EQ(IFileManager::Get().CreateFileWriter(*Path("made/deep/a.bin"), FILEWRITE_NoReplaceExisting), nullptr);
    EXPECT_EQ(Read("made/deep/a.bin"), "abcdab");
    // Without write permission a writer is refused with null, and the file must not have been
    // emptied by the attempt.
    ASSERT_EQ(chmod(Native("made/deep/a.bin").c_str(), 0400), 0);
    EXPECT_EQ(IFileManager::Get().CreateFileWriter(*Path("made/deep/a.bin")), nullptr);
    EXPECT_EQ(Read("made/deep/a.bin"), "abcdab");

    std::unique_ptr<FArchive> Reader(IFileManager::Get().CreateFileReader(*Path("made/deep/a.bin")));
    ASSERT_TRUE(Reader);
    EXPECT_TRUE(Reader->IsLoading());
    EXPECT_EQ(Reader->TotalSize(), 6);
    uint8 Got[3] = {};
    // In "abcdab", the three bytes from offset 3 are "dab" and end exactly at the end, which is
    // not yet an error.
    Reader->Seek(3);
    Reader->Serialize(Got, 3);
    EXPECT_FALSE(Reader->IsError());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Got), 3), "dab");
    EXPECT_TRUE(Reader->AtEnd());
    // Reading past the end raises an error that stays set, so the later Close reports failure too.
    // A caller may therefore check once, at the end.
    Reader->Serialize(Got, 1);
    EXPECT_TRUE(Reader->IsError());
    EXPECT_FALSE(Reader->Close());
    EXPECT_EQ(IFileManager::Get().CreateFileReader(*Path("missing")), nullptr);
    EXPECT_EQ(&IPlatformFile::GetPlatformPhysical(), &FPlatformFileManager::GetPhysicalPlatformFile());
}
