#include "ModuleLibrary.h"

#include <dlfcn.h>

bool FModuleLibrary::Open(const std::string& InPath, std::string& OutError)
{
    // Modules never link one another, so their symbols stay private to each library.
    if (dlopen(InPath.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr)
    {
        return true;
    }
    const char* Reason = dlerror();
    OutError = Reason != nullptr ? Reason : "unknown reason";
    return false;
}

namespace
{
    // Any object inside this library tells dladdr which file to name.
    const int AddressInCore = 0;
}

std::string FModuleLibrary::GetCoreDirectory()
{
    Dl_info Info{};
    if (dladdr(&AddressInCore, &Info) == 0 || Info.dli_fname == nullptr)
    {
        return ".";
    }
    const std::string Path = Info.dli_fname;
    const std::string::size_type Slash = Path.rfind('/');
    return Slash == std::string::npos ? "." : Path.substr(0, Slash);
}
