#pragma once

// The face every module object shows the module manager: started once after its library is loaded, stopped
// once before the manager lets go of it.

class IModuleInterface
{
public:
    virtual ~IModuleInterface() = default;

    virtual void StartupModule() {}

    // Runs for every module about to stop at shutdown, before any of them stops.
    virtual void PreUnloadCallback() {}

    // Runs after a library is loaded again while the process lives; the stand-in never reloads a library.
    virtual void PostLoadCallback() {}

    virtual void ShutdownModule() {}

    virtual bool SupportsDynamicReloading() { return true; }

    // A module that answers false stays loaded when the manager stops the others at shutdown.
    virtual bool SupportsAutomaticShutdown() { return true; }

    virtual bool IsGameModule() const { return false; }
};
