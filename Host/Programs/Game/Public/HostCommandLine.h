#pragma once

#include "CoreMinimal.h"
#include "Misc/Variant.h"

struct FHostOptions
{
    TArray<FName> ModuleNames;
    int32 Ticks = 60;
    // The user's mod configuration (JSON); empty: every mod on its defaults.
    FString ConfigFile;
    // The session's options, in the order given: a float, or a bool for true and false.
    TArray<TPair<FString, FVariant>> SessionSettings;
    bool bShowHelp = false;
};

// The host program's arguments: --modules A,B,C  --ticks N  --config FILE  --session-setting KEY=VALUE  --help.
class FHostCommandLine
{
public:
    // InDefaultModules ("A,B,C") stands when --modules is absent. On failure OutError says what is wrong.
    static bool Parse(const TArray<FString>& InArguments, const FString& InDefaultModules, FHostOptions& OutOptions,
                      FString& OutError);

    static FString GetUsage(const FString& InDefaultModules);
};
