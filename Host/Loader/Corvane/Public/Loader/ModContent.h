#pragma once

#include "CoreMinimal.h"
#include "Templates/SubclassOf.h"

class AModSubsystem;
class UGameInstanceModule;
class UGameWorldModule;

// What a mod's content gives the loader. The classes are usually script classes of the content, deriving from
// the mod's native classes, with the content's defaults set on their default objects; every object the loader
// creates from them starts with those defaults.
struct CORVANE_API FModContent
{
    FString ModReference;

    // Created once per game instance, and once per loaded world; either may be unset.
    TSubclassOf<UGameInstanceModule> GameInstanceModuleClass;
    TSubclassOf<UGameWorldModule> GameWorldModuleClass;

    // Spawned into each loaded world whose role the class's replication policy names.
    TArray<TSubclassOf<AModSubsystem>> ModSubsystemClasses;

    // The configuration's defaults as JSON (see FModConfigurationRegistry), under the empty category; empty
    // for a mod without configuration.
    FString ConfigurationDefaults;
};
