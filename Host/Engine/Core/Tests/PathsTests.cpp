/*
 * Pins down the string rules of FPaths with tables of inputs and expected outputs, compared as
 * UTF-8 so that a failure prints readable text. Splitting, extension changes, normalising and
 * combining are checked on literal text alone. The last test also depends on the program folder
 * held by FPlatformProcess, which is shared by the whole process: it sets the folder first,
 * derives full and relative paths from it, and clears it at the end.
 */
#include "HAL/PlatformProcess.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

namespace
{
    struct FPathPartsCase
    {
        const char* Path;
        const char* Extension;
        const char* CleanFilename;
        const char* BaseFilename;
        const char* Folder;
    };

    struct FTextCase
    {
        const char* In;
        const char* Out;
    };

    std::string Utf8(const FString& Text)
    {
        return Text.ToUtf8();
    }
}

TEST(Host_Paths, SplitsPathsIntoTheirParts)
{
    // Both kinds of slash end a folder, and the extension starts after the last dot of the file
    // name alone, so the dot in "C:/Data.d/log" does not count. A leading dot belongs to the name:
    // ".profile" has no extension, while ".profile.bak" has "bak". A trailing dot gives an empty
    // extension yet is dropped from the base name. The folder comes back without its closing
    // slash, except for the root "/".
    const FPathPartsCase Cases[] = {
        {"C:/Data/log.txt", "txt", "log.txt", "log", "C:/Data"},
        {"C:\\Data\\log.txt", "txt", "log.txt", "log", "C:\\Data"},
        {"C:/Data\\sub/log.tar.gz", "gz", "log.tar.gz", "log.tar", "C:/Data\\sub"},
        {"log.txt", "txt", "log.txt", "log", ""},
        {"/log.txt", "txt", "log.txt", "log", "/"},
        {"C:/Data/README", "", "README", "README", "C:/Data"},
        {"C:/Data.d/log", "", "log", "log", "C:/Data.d"},
        {"C:/Data/.profile", "", ".profile", ".profile", "C:/Data"},
        {"C:/Data/.profile.bak", "bak", ".profile.bak", ".profile", "C:/Data"},
        {"archive.", "", "archive.", "archive", ""},
        {"C:/Data/", "", "", "", "C:/Data"},
        {"", "", "", "", ""},
    };
    for (const FPathPartsCase& Case : Cases)
    {
        const FString Path(Case.Path);
        EXPECT_EQ(Utf8(FPaths::GetExtension(Path)), Case.Extension) << Case.Path;
        EXPECT_EQ(Utf8(FPaths::GetCleanFilename(Path)), Case.CleanFilename) << Case.Path;
        EXPECT_EQ(Utf8(FPaths::GetBaseFilename(Path)), Case.BaseFilename) << Case.Path;
        EXPECT_EQ(Utf8(FPaths::GetPath(Path)), Case.Folder) << Case.Path;
    }
    // The flags change what is kept: true leaves the dot on the extension, false leaves the folder
    // in front of the base name.
    EXPECT_EQ(Utf8(FPaths::GetExtension(TEXT("C:/Data/log.txt"), true)), ".txt");
    EXPECT_EQ(Utf8(FPaths::GetBaseFilename(TEXT("C:/Data/log.txt"), false)), "C:/Data/log");
    EXPECT_EQ(Utf8(FPaths::GetPathLeaf(TEXT("C:/Data/Saves/"))), "Saves");
}

TEST(Host_Paths, ChangesAndSetsExtensions)
{
    // ChangeExtension replaces an extension that is there and leaves "a/notes" alone, whereas
    // SetExtension adds one when it is missing.
    EXPECT_EQ(Utf8(FPaths::ChangeExtension(TEXT("a/notes.txt"), TEXT("md"))), "a/notes.md");
    EXPECT_EQ(Utf8(FPaths::ChangeExtension(TEXT("a/notes.txt"), TEXT(".md"))), "a/notes.md");
    EXPECT_EQ(Utf8(FPaths::ChangeExtension(TEXT("a/notes"), TEXT("md"))), "a/notes");
    EXPECT_EQ(Utf8(FPaths::ChangeExtension(TEXT("a/notes.txt"), TEXT(""))), "a/notes");
    EXPECT_EQ(Utf8(FPaths::SetExtension(TEXT("a.d/notes"), TEXT("txt"))), "a.d/notes.txt");
    EXPECT_EQ(Utf8(FPaths::SetExtension(TEXT("a/.profile"), TEXT("bak"))), "a/.profile.bak");
}

TEST(Host_Paths, NormalisesAndCollapses)
{
    // The closing slash goes, except where it is the root itself, as in "/" and "C:/".
    const FTextCase Directories[] = {
        {"C:\\Data\\", "C:/Data"}, {"/tmp/x/", "/tmp/x"}, {"/", "/"}, {"C:/", "C:/"}, {"a", "a"},
    };
    for (const FTextCase& Case : Directories)
    {
        FString Path(Case.In);
        FPaths::NormalizeDirectoryName(Path);
        EXPECT_EQ(Utf8(Path), Case.Out) << Case.In;
    }

    // Each ".." cancels the folder before it, so "a/b/../../c" becomes "c". In a relative path a
    // leading ".." has nothing to cancel and stays.
    const FTextCase Collapsed[] = {
        {"/a/./b/../c", "/a/c"}, {"a/b/../../c", "c"}, {"../a/../b", "../b"}, {"/a/b/", "/a/b/"},
        {"a\\.\\b", "a/b"}, {"./", ""},
    };
    for (const FTextCase& Case : Collapsed)
    {
        FString Path(Case.In);
        EXPECT_TRUE(FPaths::CollapseRelativeDirectories(Path)) << Case.In;
        EXPECT_EQ(Utf8(Path), Case.Out) << Case.In;
    }
    // Nothing lies above the root, so the call fails and must hand the path back unchanged rather
    // than half collapsed.
    FString AboveRoot(TEXT("/a/../../b"));
    EXPECT_FALSE(FPaths::CollapseRelativeDirectories(AboveRoot));
    EXPECT_EQ(Utf8(AboveRoot), "/a/../../b");
}

TEST(Host_Paths, CombinesWithOneSeparator)
{
    EXPECT_EQ(Utf8(FPaths::Combine(FString(TEXT("a/")), TEXT("/b"), TEXT("c"))), "a/b/c");
    EXPECT_EQ(Utf8(FPaths::Combine(FString(TEXT("")), TEXT("b"))), "b");
    EXPECT_EQ(Utf8(FPaths::Combine(FString(TEXT("/")), TEXT("b"))), "/b");
    EXPECT_EQ(Utf8(FPaths::Combine(FString(TEXT("a")), TEXT(""), TEXT("c"))), "a/c");
}

TEST(Host_Paths, FullAndRelativePathsStartFromTheProgramFolder)
{
    // BaseDir adds the closing slash that the given folder lacks; the expectations below rely on
    // this setting.
    FPlatformProcess::SetBaseDir(TEXT("/opt/velmora/Binaries"));
    EXPECT_EQ(Utf8(FString(FPlatformProcess::BaseDir())), "/opt/velmora/Binaries/");
    EXPECT_EQ(Utf8(FPaths::ConvertRelativePathToFull(TEXT("../Saved/x.txt"))), "/opt/velmora/Saved/x.txt");
    // A drive letter means nothing here: such a path is relative.
    EXPECT_EQ(Utf8(FPaths::ConvertRelativePathToFull(TEXT("C:\\abs\\..\\x"))), "/opt/velmora/Binaries/C:/x");
    EXPECT_EQ(Utf8(FPaths::ConvertRelativePathToFull(TEXT("/abs/./x"))), "/abs/x");
    EXPECT_EQ(Utf8(FPaths::ConvertRelativePathToFull(TEXT("/base"), TEXT("x"))), "/base/x");

    // The result climbs from the base folder to the deepest shared one. From
    // /opt/velmora/Binaries/, reaching /home/me/c shares only the root, hence three "..".
    const FTextCase Relative[] = {
        {"/opt/velmora/Binaries/Saves/a.sav", "Saves/a.sav"},
        {"/opt/velmora/Content/b", "../Content/b"},
        {"/home/me/c", "../../../home/me/c"},
    };
    for (const FTextCase& Case : Relative)
    {
        FString Path(Case.In);
        EXPECT_TRUE(FPaths::MakePathRelativeTo(Path, FPlatformProcess::BaseDir())) << Case.In;
        EXPECT_EQ(Utf8(Path), Case.Out) << Case.In;
    }
    // A relative path and an absolute base have no common start to measure from, so the call
    // reports failure.
    FString Mixed(TEXT("relative/x"));
    EXPECT_FALSE(FPaths::MakePathRelativeTo(Mixed, TEXT("/abs/")));
    EXPECT_EQ(Utf8(FPaths::ProjectDir()), "/opt/velmora/Binaries/");
    // The folder outlives the test, so an empty string clears it before other tests in the same
    // process run.
    FPlatformProcess::SetBaseDir(FString());
    EXPECT_NE(Utf8(FString(FPlatformProcess::BaseDir())), "/opt/velmora/Binaries/");
}
