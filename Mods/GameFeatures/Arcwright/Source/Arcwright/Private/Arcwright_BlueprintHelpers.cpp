#include "Arcwright_BlueprintHelpers.h"

#include "ArcwrightLog.h"
#include "EnhancedInputLibrary.h"
#include "Equipment/KSBuildGun.h"
#include "InputMappingContext.h"
#include "Player/KSCharacterPlayer.h"

void UArcwright_BlueprintHelpers::RestoreBaseBindings(AKSCharacterPlayer* PlayerCharacter,
                                                      TArray<FEnhancedActionKeyMapping>& RemovedBindings)
{
    if (RemovedBindings.IsEmpty())
    {
        return;
    }
    if (PlayerCharacter == nullptr)
    {
        ARCWRIGHT_LOG(Error, "PlayerCharacter is null.");
        return;
    }
    const AKSBuildGun* const BuildGun = PlayerCharacter->GetBuildGun();
    if (BuildGun == nullptr)
    {
        ARCWRIGHT_LOG(Error, "BuildGun is null.");
        return;
    }
    UInputMappingContext* const Context = BuildGun->MappingContext;
    if (Context == nullptr)
    {
        ARCWRIGHT_LOG(Error, "RestoreBaseBindings: MappingContext is null.");
        return;
    }
    Context->Mappings.Append(RemovedBindings);
    UEnhancedInputLibrary::RequestRebuildControlMappingsUsingContext(Context, true);
    ARCWRIGHT_LOG(Error, "RestoreBaseBindings: Restored %d mapping(s).", RemovedBindings.Num());
    RemovedBindings.Empty();
}
