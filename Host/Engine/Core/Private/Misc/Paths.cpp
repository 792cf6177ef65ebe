/*
 * Takes path strings apart, joins them and rewrites them, mostly as pure text work without
 * touching the disk. The splitting functions rest on two searches, for the last separator and for
 * the extension's dot, and accept both slashes. The rewriting functions first turn backslashes
 * into forward slashes, then work on the list of parts between them. Only the existence checks,
 * and the temporary names that use them, ask the platform file system. The project folder is the
 * one piece of shared state and is guarded by a mutex.
 */
#include "Misc/Paths.h"

#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/Guid.h"

#include <mutex>

namespace
{
    // Guards ProjectDirOverride, which any thread may read or replace through ProjectDir and
    // SetProjectDir.
    std::mutex ProjectDirMutex;
    FString ProjectDirOverride;

    bool IsSeparator(TCHAR Char)
    {
        return Char == TEXT('/') || Char == TEXT('\\');
    }

    int32 FindLastSeparator(const FString& InPath)
    {
        for (int32 Index = InPath.Len() - 1; Index >= 0; --Index)
        {
            if (IsSeparator(InPath[Index]))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    // Where the extension's dot sits in the path, or INDEX_NONE; a dot that starts the name is no extension.
    int32 FindExtensionDot(const FString& InPath)
    {
        // INDEX_NONE is -1, so a path without a separator gets a name start of 0. Stopping above
        // the name start keeps dots in folder names out: "a.b/c" has no extension.
        const int32 NameStart = FindLastSeparator(InPath) + 1;
        for (int32 Index = InPath.Len() - 1; Index > NameStart; --Index)
        {
            if (InPath[Index] == TEXT('.'))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }

    // Lets callers pass "txt" or ".txt" alike; just one leading dot is removed.
    FString WithoutDot(const FString& Extension)
    {
        return Extension.StartsWith(TEXT(".")) ? Extension.RightChop(1) : Extension;
    }

    // Empty parts are culled, so "/a//b/" gives "a" and "b". Whether the path was absolute or
    // ended in a slash is lost here, and callers must check that on the string itself.
    TArray<FString> PartsOf(const FString& InPath)
    {
        TArray<FString> Parts;
        InPath.ParseIntoArray(Parts, TEXT("/"), true);
        return Parts;
    }
}

FString FPaths::GetExtension(const FString& InPath, bool bIncludeDot)
{
    // A name that ends in its dot, such as "file.", yields an empty extension, or "." when the dot
    // is wanted.
    const int32 Dot = FindExtensionDot(InPath);
    return Dot == INDEX_NONE ? FString() : InPath.RightChop(bIncludeDot ? Dot : Dot + 1);
}

FString FPaths::GetCleanFilename(const FString& InPath)
{
    return InPath.RightChop(FindLastSeparator(InPath) + 1);
}

FString FPaths::GetBaseFilename(const FString& InPath, bool bRemovePath)
{
    const int32 Dot = FindExtensionDot(InPath);
    const FString WithoutExtension = Dot == INDEX_NONE ? InPath : InPath.Left(Dot);
    return bRemovePath ? GetCleanFilename(WithoutExtension) : WithoutExtension;
}

FString FPaths::GetPath(const FString& InPath)
{
    const int32 Separator = FindLastSeparator(InPath);
    if (Separator == INDEX_NONE)
    {
        return FString();
    }
    // A name right under the root keeps the root, so its folder is never taken for the working folder.
    return Separator == 0 ? InPath.Left(1) : InPath.Left(Separator);
}

FString FPaths::GetPathLeaf(const FString& InPath)
{
    // Trailing separators are dropped first, as "a/b/" would otherwise have an empty clean
    // filename; here it gives "b". One character is always left, so a bare "/" still ends up as an
    // empty leaf.
    FString Trimmed = InPath;
    while (Trimmed.Len() > 1 && IsSeparator(Trimmed[Trimmed.Len() - 1]))
    {
        Trimmed.LeftChopInline(1);
    }
    return GetCleanFilename(Trimmed);
}

void FPaths::Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart)
{
    PathPart = GetPath(InPath);
    FilenamePart = GetBaseFilename(InPath);
    ExtensionPart = GetExtension(InPath);
}

// Replaces an existing extension only: "a.txt" with "md" becomes "a.md", while "a" stays "a".
// SetExtension differs in adding one where there is none.
FString FPaths::ChangeExtension(const FString& InPath, const FString& InNewExtension)
{
    const int32 Dot = FindExtensionDot(InPath);
    if (Dot == INDEX_NONE)
    {
        return InPath;
    }
    const FString Extension = WithoutDot(InNewExtension);
    // An empty new extension takes the dot away too.
    return Extension.IsEmpty() ? InPath.Left(Dot) : InPath.Left(Dot + 1) + Extension;
}

FString FPaths::SetExtension(const FString& InPath, const FString& InNewExtension)
{
    const int32 Dot = FindExtensionDot(InPath);
    const FString Extension = WithoutDot(InNewExtension);
    const FString Stem = Dot == INDEX_NONE ? InPath : InPath.Left(Dot);
    return Extension.IsEmpty() ? Stem : Stem + TEXT(".") + Extension;
}

// Joins with one separator at the seam: "a" and "b", "a/" and "b", "a" and "/b", and "a/" and "/b"
// all give "a/b". Empty parts add nothing, and into an empty result the part goes unchanged, so a
// leading slash there survives.
void FPaths::AppendPart(FString& Result, const FString& Part)
{
    if (Part.IsEmpty())
    {
        return;
    }
    if (Result.IsEmpty())
    {
        Result = Part;
        return;
    }
    const bool bLeftEnds = IsSeparator(Result[Result.Len() - 1]);
    const bool bRightStarts = IsSeparator(Part[0]);
    if (bLeftEnds && bRightStarts)
    {
        Result += Part.RightChop(1);
    }
    else if (bLeftEnds || bRightStarts)
    {
        Result += Part;
    }
    else
    {
        Result += TEXT("/");
        Result += Part;
    }
}

bool FPaths::IsRelative(const FString& InPath)
{
    // Only a leading separator makes a path absolute here; the empty path counts as relative.
    return InPath.IsEmpty() || !IsSeparator(InPath[0]);
}

void FPaths::NormalizeFilename(FString& InPath)
{
    InPath.ReplaceCharInline(TEXT('\\'), TEXT('/'), ESearchCase::CaseSensitive);
}

void FPaths::NormalizeDirectoryName(FString& InPath)
{
    NormalizeFilename(InPath);
    // The root "/" and a drive root such as "C:/" keep their slash, since without it they would
    // name something else.
    if (InPath.Len() > 1 && InPath.EndsWith(TEXT("/")) && !InPath.EndsWith(TEXT(":/")))
    {
        InPath.LeftChopInline(1);
    }
}

// Resolves "." and ".." by text alone: "/a/./b/../c" becomes "/a/c". A relative path may keep
// leading ".." parts, as in "a/../../b", which becomes "../b". An absolute path that climbs above
// its root returns false with InPath untouched.
bool FPaths::CollapseRelativeDirectories(FString& InPath)
{
    FString Normalized = InPath;
    NormalizeFilename(Normalized);
    const bool bAbsolute = !IsRelative(Normalized);
    const bool bTrailing = Normalized.Len() > 1 && Normalized.EndsWith(TEXT("/"));
    TArray<FString> Kept;
    for (const FString& Part : PartsOf(Normalized))
    {
        if (Part == TEXT("."))
        {
            continue;
        }
        // A ".." cancels the part before it unless that is itself a kept "..", which stands for a
        // folder whose name is unknown.
        if (Part == TEXT("..") && Kept.Num() > 0 && Kept.Last() != TEXT(".."))
        {
            Kept.Pop();
        }
        else if (Part == TEXT("..") && bAbsolute)
        {
            return false;
        }
        else
        {
            Kept.Add(Part);
        }
    }
    FString Result = bAbsolute ? FString(TEXT("/")) : FString();
    Result += FString::Join(Kept, TEXT("/"));
    // Join gives no trailing slash, so it is put back. With no parts left, "/" already has its
    // slash, and a relative path must stay empty, because a slash would make it absolute.
    if (bTrailing && Kept.Num() > 0)
    {
        Result += TEXT("/");
    }
    InPath = Result;
    return true;
}

FString FPaths::ConvertRelativePathToFull(const FString& InPath)
{
    return ConvertRelativePathToFull(FString(FPlatformProcess::BaseDir()), InPath);
}

FString FPaths::ConvertRelativePathToFull(const FString& BasePath, const FString& InPath)
{
    FString Full = InPath;
    NormalizeFilename(Full);
    if (IsRelative(Full))
    {
        FString Base = BasePath;
        NormalizeFilename(Base);
        Full = Combine(Base, Full);
    }
    // The result is ignored: a path that climbs above the root comes back with forward slashes but
    // not collapsed.
    CollapseRelativeDirectories(Full);
    return Full;
}

// Rewrites InPath as the way from InRelativeTo: "/a/b/c.txt" from "/a/x/y.txt" shares "a", goes up
// once for "x" and gives "../b/c.txt". Work is done on copies, so InPath is unchanged when it
// returns false.
bool FPaths::MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo)
{
    FString Target = InPath;
    FString From = InRelativeTo;
    // An absolute and a relative path have no common starting point. Both are collapsed before the
    // comparison, since a "." or ".." part would throw off the matching and the count of steps up.
    if (IsRelative(Target) != IsRelative(From) || !CollapseRelativeDirectories(Target) ||
        !CollapseRelativeDirectories(From))
    {
        return false;
    }
    const TArray<FString> TargetParts = PartsOf(Target);
    TArray<FString> FromParts = PartsOf(From);
    // Without a trailing slash the last part of From is taken for a file, and the way starts in
    // the folder holding it. To start from a folder, the caller must end it with a slash.
    if (!From.EndsWith(TEXT("/")) && FromParts.Num() > 0)
    {
        FromParts.Pop();
    }
    int32 Common = 0;
    while (Common < TargetParts.Num() && Common < FromParts.Num() && TargetParts[Common].Equals(FromParts[Common]))
    {
        ++Common;
    }
    FString Result;
    for (int32 Index = Common; Index < FromParts.Num(); ++Index)
    {
        Result += TEXT("../");
    }
    for (int32 Index = Common; Index < TargetParts.Num(); ++Index)
    {
        Result += TargetParts[Index];
        if (Index + 1 < TargetParts.Num())
        {
            Result += TEXT("/");
        }
    }
    // The loop writes slashes only between parts, so a folder target gets its last one back here.
    // When no target part was left to write, the result is empty or already ends in "../".
    if (Target.EndsWith(TEXT("/")) && Common < TargetParts.Num())
    {
        Result += TEXT("/");
    }
    InPath = Result;
    return true;
}

// Compares the two full paths as text, with case. Nothing is looked up on disk, so two links to
// one file count as different.
bool FPaths::IsSamePath(const FString& PathA, const FString& PathB)
{
    FString FullA = ConvertRelativePathToFull(PathA);
    FString FullB = ConvertRelativePathToFull(PathB);
    // Collapsing keeps a trailing slash, so it is removed here to make "/a/b/" equal "/a/b".
    NormalizeDirectoryName(FullA);
    NormalizeDirectoryName(FullB);
    return FullA.Equals(FullB, ESearchCase::CaseSensitive);
}

bool FPaths::FileExists(const FString& InPath)
{
    return FPlatformFileManager::Get().GetPlatformFile().FileExists(*InPath);
}

bool FPaths::DirectoryExists(const FString& InPath)
{
    return FPlatformFileManager::Get().GetPlatformFile().DirectoryExists(*InPath);
}

FString FPaths::CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix, const TCHAR* Extension)
{
    FString Candidate;
    do
    {
        // The extension is appended as given, so it must bring its own dot. Only a name is
        // returned; no file is created.
        Candidate = Combine(FString(Path), FString(Prefix) + FGuid::NewGuid().ToString() + Extension);
    } while (FileExists(Candidate));
    return Candidate;
}

FString FPaths::ProjectDir()
{
    std::lock_guard Lock(ProjectDirMutex);
    // The copy for the return value is made while the lock is held, so a concurrent SetProjectDir
    // cannot change the string midway.
    return ProjectDirOverride.IsEmpty() ? FString(FPlatformProcess::BaseDir()) : ProjectDirOverride;
}

void FPaths::SetProjectDir(const FString& Directory)
{
    std::lock_guard Lock(ProjectDirMutex);
    // An empty directory removes the override, and ProjectDir falls back to the process's base
    // folder.
    ProjectDirOverride = Directory;
    if (!ProjectDirOverride.IsEmpty() && !ProjectDirOverride.EndsWith(TEXT("/")))
    {
        ProjectDirOverride += TEXT("/");
    }
}
