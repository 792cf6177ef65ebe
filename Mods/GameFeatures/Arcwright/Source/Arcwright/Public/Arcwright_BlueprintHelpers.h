#pragma once

#include "CoreMinimal.h"
#include "EnhancedActionKeyMapping.h"
#include "InputCoreTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"

#include "Arcwright_BlueprintHelpers.generated.h"

class AKSCharacterPlayer;
class UEnhancedInputLocalPlayerSubsystem;
class UInputAction;

// Script functions over the build gun's key bindings, which content shows and changes while the mode is active.
// Every message goes out at Error, the informational ones too, so that content authors see them.
UCLASS()
class ARCWRIGHT_API UArcwright_BlueprintHelpers : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    // The modifiers then the primary key, joined by the delimiter: "Shift+Left Ctrl+R".
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static FText FormatMappingOutput(const FKey& PrimaryKey, const TArray<FKey>& ModifierKeys,
                                     const FString& Delimiter);

    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static FText FormatMappingOutputForTwoActions(const FKey& PrimaryKey1, const TArray<FKey>& ModifierKeys1,
                                                  const FKey& PrimaryKey2, const TArray<FKey>& ModifierKeys2,
                                                  const FString& IntraDelimiter, const FString& InterDelimiter);

    // The long display name of the first key that the player's active mappings bind to the action; empty for none.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static FText GetBoundKeyForAction(UEnhancedInputLocalPlayerSubsystem* InputSubsystem,
                                      const UInputAction* InputAction);

    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static void LogAllBuildGunBindings(AKSCharacterPlayer* PlayerCharacter);

    // Takes the mappings named in the list (by mapping name, else by action name) out of the build gun's mapping
    // context and hands them back in the context's order, for a later restore.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static TArray<FEnhancedActionKeyMapping> RemoveBaseBindings(AKSCharacterPlayer* PlayerCharacter,
                                                                const TArray<FName>& MappingNamesToRemove);

    // The same on the mapping context of the build gun's build state.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static TArray<FEnhancedActionKeyMapping> RemoveStateMappingBindings(AKSCharacterPlayer* PlayerCharacter,
                                                                        const TArray<FName>& MappingNamesToRemove);

    // Appends the mappings to the build gun's mapping context and empties RemovedBindings; a restore that cannot
    // reach the context leaves them where they are.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static void RestoreBaseBindings(AKSCharacterPlayer* PlayerCharacter,
                                    UPARAM(ref) TArray<FEnhancedActionKeyMapping>& RemovedBindings);

    // The same on the mapping context of the build gun's build state.
    UFUNCTION(BlueprintCallable, Category = "Arcwright|Bindings")
    static void RestoreStateMappingBindings(AKSCharacterPlayer* PlayerCharacter,
                                            UPARAM(ref) TArray<FEnhancedActionKeyMapping>& RemovedBindings);

    // The key's long display name, or the shorter alias the mode's hints use ("Scroll", "Shift").
    static FText GetPreferredKeyDisplayName(const FKey& Key);
};
