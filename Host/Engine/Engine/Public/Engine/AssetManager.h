#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/StreamableManager.h"
#include "AssetManager.generated.h"

// The engine's asset manager; it exists while the engine runs (UEngine::StartEngine creates it).
UCLASS()
class ENGINE_API UAssetManager : public UObject
{
    GENERATED_BODY()

public:
    // Fatal without a running engine, as the engine's own check is.
    static UAssetManager& Get();
    static UAssetManager* GetIfInitialized();
    static bool IsInitialized()
    {
        return GetIfInitialized() != nullptr;
    }

    static FStreamableManager& GetStreamableManager()
    {
        return Get().StreamableManager;
    }

private:
    FStreamableManager StreamableManager;
};
