#pragma once

#include <string>

// Maps module libraries into the process. A library stays mapped until the process ends: its registrations,
// its reflected types and its statics outlive the module object that it made.
class FModuleLibrary
{
public:
    // On failure OutError holds the system loader's reason.
    static bool Open(const std::string& InPath, std::string& OutError);

    // The folder of the library that holds the module manager, which is where the build puts every module.
    static std::string GetCoreDirectory();
};
