#pragma once

// Host API: what every game instance's configuration manager builds its trees from. A mod's content registers
// its configuration as a JSON object whose values are the defaults (their kinds give the types: true/false a
// bool, 3 an integer, 3.0 a float, "x" a string, an object a section, an array an array of one kind). The user's
// file is one JSON object with a member per configuration, named by the mod reference ("Pacewell") or by the
// mod reference, a colon and the category; each member holds values for some of the mod's keys:
//
//   { "Arcwright": { "CurvedFoundationSnapFix": false }, "Pacewell": { "StuckDetection": { "StuckSeconds": 2.5 } } }
//
// Keys compare ignoring case; a whole number may stand for a float, a float for an integer only when it is whole.
// A file that is not JSON or not an object leaves every mod on its defaults, and so does one that nests arrays and
// objects more than 64 deep or holds a number beyond a double's range; a member with an unknown key or a
// value of the wrong kind leaves that mod on its defaults. Each problem is an Error naming the file and the key.
// Members for configurations not registered are reported and ignored. Game thread only.

#include "CoreMinimal.h"
#include "Configuration/ConfigManager.h"
#include "Templates/UniquePtr.h"

DECLARE_MULTICAST_DELEGATE_OneParam(FOnModConfigurationChanged, const FConfigId&);

class CORVANE_API FModConfigurationRegistry
{
public:
    static FModConfigurationRegistry& Get();

    // Replaces a configuration of the same id. False, with an Error, when the defaults are not a valid
    // definition; nothing changes then.
    bool RegisterConfiguration(const FConfigId& ConfigId, const FString& DefaultsJson);
    bool IsRegistered(const FConfigId& ConfigId) const;

    // Replaces every user value with the file's. False when anything in it was rejected.
    bool LoadUserConfigurationFile(const FString& FilePath);
    bool SetUserConfigurationText(const FString& Text, const FString& SourceName);

    // One configuration's user values, as the value of its member in a file.
    bool SetUserConfiguration(const FConfigId& ConfigId, const FString& ValuesJson, const FString& SourceName);

    TArray<FConfigId> GetRegisteredConfigurations() const;

    // The defaults with the user's values laid over them, as JSON text; false when not registered.
    bool GetEffectiveConfiguration(const FConfigId& ConfigId, FString& OutJson) const;

    // Raised for each configuration whose effective values may have changed.
    FOnModConfigurationChanged OnConfigurationChanged;

    void ResetForTests();

    static FString MakeKey(const FConfigId& ConfigId);

private:
    FModConfigurationRegistry();
    ~FModConfigurationRegistry();

    struct FImpl;
    TUniquePtr<FImpl> Impl;
};
