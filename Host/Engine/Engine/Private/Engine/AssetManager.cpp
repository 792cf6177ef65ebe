/*
 * Finds the asset manager through the running engine; Get requires one, while GetIfInitialized
 * returns null before start and after stop.
 */
#include "Engine/AssetManager.h"

#include "Engine/Engine.h"

UAssetManager& UAssetManager::Get()
{
    UAssetManager* AssetManager = GetIfInitialized();
    checkf(AssetManager != nullptr, TEXT("The asset manager is used before the engine started"));
    return *AssetManager;
}

UAssetManager* UAssetManager::GetIfInitialized()
{
    return GEngine != nullptr ? GEngine->GetAssetManager() : nullptr;
}
