/*
 * Hands out the current file layer: the one last set, or the physical one when none is set. Only
 * the address of a set layer is kept, so that layer must outlive its use here.
 */
#include "HAL/PlatformFileManager.h"

#include "PosixPlatformFile.h"

FPlatformFileManager& FPlatformFileManager::Get()
{
    static FPlatformFileManager Manager;
    return Manager;
}

IPlatformFile& FPlatformFileManager::GetPlatformFile()
{
    return TopmostPlatformFile ? *TopmostPlatformFile : GetPhysicalPlatformFile();
}

void FPlatformFileManager::SetPlatformFile(IPlatformFile& NewTopmostPlatformFile)
{
    TopmostPlatformFile = &NewTopmostPlatformFile;
}

IPlatformFile& FPlatformFileManager::GetPhysicalPlatformFile()
{
    static FPosixPlatformFile PhysicalPlatformFile;
    return PhysicalPlatformFile;
}

void FPlatformFileManager::RestorePhysicalPlatformFile()
{
    TopmostPlatformFile = nullptr;
}
