#pragma once

#include "CoreMinimal.h"

struct FHostOptions
{
    TArray<FName> ModuleNames;
    int32 Ticks = 60;
    bool bShowHelp = false;
};

// The host program's arguments: --modules A,B,C  --ticks N  --help.
class FHostCommandLine
{
public:
    // InDefaultModules ("A,B,C") stands when --modules is absent. On failure OutError says what is wrong.
    static bool Parse(const TArray<FString>& InArguments, const FString& InDefaultModules, FHostOptions& OutOptions,
                      FString& OutError);

    static FString GetUsage(const FString& InDefaultModules);
};
