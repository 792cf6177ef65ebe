// libFuzzer target: any bytes as the user's configuration file, laid over a configuration of every kind of value,
// then filled into its record. A bad file is refused and the record keeps its defaults; nothing may crash.
#include "Configuration/ConfigManager.h"
#include "Configuration/ModConfigurationRegistry.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "TestConfigRecord.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

namespace
{
    const FConfigId FuzzedId(TEXT("Tester"), FString());

    UConfigManager* StartManager()
    {
        ProcessNewlyLoadedUObjects();
        check(FModConfigurationRegistry::Get().RegisterConfiguration(FuzzedId, TEXT(R"({
            "Stuck": { "bCancelWhenStuck": true, "StuckSeconds": 2.0, "StuckRatio": 0.25 },
            "LimitPerTick": 3, "SmallCount": 200, "BigCount": 2000000000, "SpeedMultiplier": 0.1,
            "Title": "Bench", "Tag": "Fast", "Caption": "Crafting", "Mode": "Gentle", "ModeByValue": 2,
            "Steps": [1, 2, 3], "Names": ["a", "b"], "Points": [{ "X": 1, "Y": 2 }],
            "Switches": { "CurvedFoundationSnapFix": true }
        })")));
        return UEngine::StartEngine()->CreateGameInstance()->GetSubsystem<UConfigManager>();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    static UConfigManager* const Manager = StartManager();
    const FUTF8ToTCHAR Converted(reinterpret_cast<const ANSICHAR*>(Data), int32(Size));
    FModConfigurationRegistry::Get().SetUserConfigurationText(FString(Converted.Length(), Converted.Get()),
                                                              TEXT("fuzzed.json"));
    FTestConfigRecord Record;
    Manager->FillConfigurationStruct(FuzzedId, FDynamicStructInfo{FTestConfigRecord::StaticStruct(), &Record});
    return 0;
}
