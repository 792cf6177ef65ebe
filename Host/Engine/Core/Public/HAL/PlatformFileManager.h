#pragma once

// Hands out the process's platform file layer: the physical one over the real file system, unless a wrapper was
// put in front of it.

#include "CoreTypes.h"

class IPlatformFile;

class CORE_API FPlatformFileManager
{
public:
    static FPlatformFileManager& Get();

    IPlatformFile& GetPlatformFile();
    // The layer stays owned by the caller and must outlive its use here.
    void SetPlatformFile(IPlatformFile& NewTopmostPlatformFile);

    // Host API: the real file system, for wrappers to pass their calls on to and for restoring it.
    static IPlatformFile& GetPhysicalPlatformFile();
    void RestorePhysicalPlatformFile();

private:
    FPlatformFileManager() = default;

    IPlatformFile* TopmostPlatformFile = nullptr;
};
