/*
 * Declares the mod's configuration as reflected structs that Blueprints can read and write. One
 * outer record holds three section records by value, next to plain fields of its own, and every
 * value starts at zero or false. Assets bind to these records by name, so renaming a struct or a
 * field breaks that link even though the C++ still compiles.
 */
#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "TDM_ConfigurationStruct.generated.h"

// The records of the mod's configuration assets; the module reads its settings from the session instead.

USTRUCT(BlueprintType)
struct TANDEMOR_API FTDM_ConfigurationStruct_MinSection
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    int32 MinLessThanInt = 0;

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    int32 MinSetToInt = 0;
};

USTRUCT(BlueprintType)
struct TANDEMOR_API FTDM_ConfigurationStruct_GlobalSection
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    int32 GlobalSetToIntOld = 0;
};

USTRUCT(BlueprintType)
struct TANDEMOR_API FTDM_ConfigurationStruct_AddSection
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    int32 AddDefaultInt = 0;
};

// Comes last because it holds the three sections by value and needs their full definitions.
USTRUCT(BlueprintType)
struct TANDEMOR_API FTDM_ConfigurationStruct
{
    GENERATED_BODY()

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    int32 ModesEnum = 0;

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    FTDM_ConfigurationStruct_MinSection MinSection;

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    FTDM_ConfigurationStruct_GlobalSection GlobalSection;

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    FTDM_ConfigurationStruct_AddSection AddSection;

    // A separate value from GlobalSetToIntOld in GlobalSection; nothing here copies one to the
    // other.
    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    int32 GlobalSetToInt = 0;

    UPROPERTY(BlueprintReadWrite, Category = "Tandemor")
    bool IgnorePowerPolesBool = false;
};
