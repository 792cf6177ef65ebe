/*
 * Makes a script's local path full, as upload needs for its source.
 */
#include "QuaylinkLocalPath.h"

#include "Misc/Paths.h"

FString QuaylinkLocalPath(bool bAbsolute, const FString& Path)
{
    return FPaths::ConvertRelativePathToFull(bAbsolute ? Path : FPaths::ProjectDir() + Path);
}
