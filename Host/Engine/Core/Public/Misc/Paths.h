#pragma once

// Path text, as the engine's FPaths: both '/' and '\' separate folders. A leading dot belongs to a file's name, so
// ".profile" has no extension and ".profile.bak" has "bak". A path is absolute when it starts with a separator.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

class CORE_API FPaths
{
public:
    // The text after the name's last dot; empty when there is none.
    static FString GetExtension(const FString& InPath, bool bIncludeDot = false);
    // The last part: everything after the last separator.
    static FString GetCleanFilename(const FString& InPath);
    // The name without its extension; with bRemovePath false the folder part stays in front.
    static FString GetBaseFilename(const FString& InPath, bool bRemovePath = true);
    // Everything before the last separator: "" for a bare name, "/" for a name right under the root.
    static FString GetPath(const FString& InPath);
    // The last part of a folder path, also with a trailing separator.
    static FString GetPathLeaf(const FString& InPath);
    static void Split(const FString& InPath, FString& PathPart, FString& FilenamePart, FString& ExtensionPart);

    // The extension replaced, with or without its dot; an empty one removes it.
    static FString ChangeExtension(const FString& InPath, const FString& InNewExtension);
    // As ChangeExtension, and adds one where there is none.
    static FString SetExtension(const FString& InPath, const FString& InNewExtension);

    // Joins the non-empty parts with exactly one '/' between them.
    template <typename... PathTypes>
    static FString Combine(const FString& First, const PathTypes&... Rest)
    {
        FString Result = First;
        (AppendPart(Result, FString(Rest)), ...);
        return Result;
    }

    static bool IsRelative(const FString& InPath);
    // Every '\' becomes '/'.
    static void NormalizeFilename(FString& InPath);
    // As NormalizeFilename, and a trailing '/' goes unless it is the root.
    static void NormalizeDirectoryName(FString& InPath);
    // Removes "." parts and folds "name/.." pairs. False, with the path left as it was, when a ".." would climb
    // above the start of an absolute path.
    static bool CollapseRelativeDirectories(FString& InPath);
    // A relative path is taken from the program's folder (FPlatformProcess::BaseDir), or from BasePath.
    static FString ConvertRelativePathToFull(const FString& InPath);
    static FString ConvertRelativePathToFull(const FString& BasePath, const FString& InPath);
    // Rewrites InPath relative to the folder of InRelativeTo (a path ending in '/' is that folder itself).
    // False for a relative and an absolute path, which share nothing.
    static bool MakePathRelativeTo(FString& InPath, const TCHAR* InRelativeTo);
    static bool IsSamePath(const FString& PathA, const FString& PathB);

    static bool FileExists(const FString& InPath);
    static bool DirectoryExists(const FString& InPath);
    // A path in the folder Path, named Prefix, a new GUID and Extension, where no file is yet.
    static FString CreateTempFilename(const TCHAR* Path, const TCHAR* Prefix = TEXT(""),
                                      const TCHAR* Extension = TEXT(".tmp"));

    // The game's project folder, ending in '/'. The program's folder unless the host set another.
    static FString ProjectDir();
    // Host API.
    static void SetProjectDir(const FString& Directory);

private:
    static void AppendPart(FString& Result, const FString& Part);
};
