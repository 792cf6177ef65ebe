/*
 * Spawns holograms modelled on an existing one and starts construction through the build gun. Both
 * spawn functions take recipe and owner from GetSpawnInputs and hand them to the matching
 * AKSHologram factory. ConstructOnServer walks from the gun to its player, build state, recipe and
 * package map, serialises the hologram into bits, and sends them with the recipe in one message.
 * ServerConstruct skips the message and triggers the build state's own build step. A missing link
 * is logged and ends the call before anything is spawned or sent.
 */
#include "Arcwright_Helpers.h"

#include "ArcwrightLog.h"
#include "ConstructMessageArchive.h"
#include "Crafting/KSRecipe.h"
#include "Equipment/KSBuildGun.h"
#include "Equipment/KSBuildGunStateBuild.h"
#include "Hologram/KSHologram.h"
#include "Misc/Guid.h"
#include "Player/KSCharacterPlayer.h"
#include "Player/KSPlayerController.h"
#include "UObject/CoreNet.h"

namespace
{
    // The recipe and owner that a spawned hologram takes from an existing one; false, logged, when the
    // hologram lacks either or is in no world.
    bool GetSpawnInputs(const AKSHologram& Hologram, TSubclassOf<UKSRecipe>& OutRecipe, AActor*& OutOwner)
    {
        // Both outputs are written before they are checked, so after a false return they may hold
        // a usable value next to a null one and must not be used.
        OutRecipe = Hologram.GetRecipe();
        OutOwner = Hologram.GetOwner();
        if (OutRecipe == nullptr || OutOwner == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Invalid recipe or owner");
            return false;
        }
        if (Hologram.GetWorld() == nullptr)
        {
            ARCWRIGHT_LOG(Error, "Hologram does not belong to a valid world!");
            return false;
        }
        return true;
    }
}

AKSHologram* Arcwright_Helpers::SpawnChildHologram(AKSHologram* ParentHologram, const FTransform& Transform)
{
    if (ARCWRIGHT_IS_NULL(ParentHologram))
    {
        return nullptr;
    }
    // A fresh GUID gives the child a name of its own, so several children of one parent do not
    // collide.
    const FName Name(FGuid::NewGuid().ToString(EGuidFormats::Digits));
    TSubclassOf<UKSRecipe> Recipe;
    AActor* Owner = nullptr;
    if (!GetSpawnInputs(*ParentHologram, Recipe, Owner))
    {
        return nullptr;
    }
    // Only the translation of Transform is passed on. A caller that needs its rotation or scale
    // has to apply them to the returned hologram.
    AKSHologram* const NewHologram = AKSHologram::SpawnChildHologramFromRecipe(ParentHologram, Name, Recipe, Owner,
                                                                               Transform.GetTranslation(), nullptr);
    ARCWRIGHT_IS_NULL(NewHologram);
    return NewHologram;
}

AKSHologram* Arcwright_Helpers::SpawnHologram(AKSHologram* ReferenceHologram, const FTransform& Transform)
{
    if (ARCWRIGHT_IS_NULL(ReferenceHologram))
    {
        return nullptr;
    }
    TSubclassOf<UKSRecipe> Recipe;
    AActor* Owner = nullptr;
    if (!GetSpawnInputs(*ReferenceHologram, Recipe, Owner))
    {
        return nullptr;
    }
    // The reference only lends its recipe, owner and construction instigator; unlike
    // SpawnChildHologram, this call passes no parent and no name.
    AKSHologram* const NewHologram = AKSHologram::SpawnHologramFromRecipe(
        Recipe, Owner, Transform.GetTranslation(), ReferenceHologram->GetConstructionInstigator(), nullptr);
    ARCWRIGHT_IS_NULL(NewHologram);
    return NewHologram;
}

bool Arcwright_Helpers::ConstructOnServer(AKSBuildGun* BuildGun, AKSHologram* Hologram,
                                          FNetConstructionID ConstructionID)
{
    if (BuildGun == nullptr)
    {
        ARCWRIGHT_LOG(Error, "BuildGun is null.");
        return false;
    }
    if (Hologram == nullptr)
    {
        ARCWRIGHT_LOG(Error, "Hologram is null.");
        return false;
    }
    // The cast also gives null for an owner of another class, so a gun not held by a player
    // character stops here.
    const AKSCharacterPlayer* const CharacterPlayer = Cast<AKSCharacterPlayer>(BuildGun->GetOwner());
    if (CharacterPlayer == nullptr)
    {
        ARCWRIGHT_LOG(Error, "CharacterPlayer is null or cast failed.");
        return false;
    }
    UKSBuildGunStateBuild* const BuildGunStateBuild = GetBGSBFromBuildGun(BuildGun);
    if (BuildGunStateBuild == nullptr)
    {
        ARCWRIGHT_LOG(Error, "BuildGunStateBuild is null.");
        return false;
    }
    const TSubclassOf<UKSRecipe> ActiveRecipe = BuildGunStateBuild->GetActiveRecipe();
    if (ActiveRecipe == nullptr)
    {
        ARCWRIGHT_LOG(Error, "ActiveRecipe is null.");
        return false;
    }
    AKSPlayerController* const PlayerController = CharacterPlayer->GetController<AKSPlayerController>();
    if (PlayerController == nullptr)
    {
        ARCWRIGHT_LOG(Error, "PlayerController is null.");
        return false;
    }
    // The package map belongs to this player's connection and lets the writer turn object
    // references into network ids, so it has to exist before the writer is made.
    UPackageMap* const PackageMap = UKSBuildGunStateBuild::FindPackageMapForPlayerController(PlayerController);
    if (PackageMap == nullptr)
    {
        ARCWRIGHT_LOG(Error, "PackageMap is null.");
        return false;
    }

    // The hologram gets its chance to prepare before its state is written; called after
    // SerializeConstructMessage, this could no longer affect the bits.
    Hologram->PreConstructMessageSerialization();
    FNetBitWriter Writer(PackageMap, 1024);
    FConstructMessageArchive Archive(Writer, Hologram);
    Hologram->SerializeConstructMessage(Archive, ConstructionID);
    // A reference that could not be written leaves the bits without it; the server would misread the rest.
    if (Archive.IsError())
    {
        ARCWRIGHT_LOG(Error, "Failed to serialise the construction message.");
        return false;
    }

    FConstructHologramMessage Message;
    Message.ConstructionID = ConstructionID;
    Message.Recipe = ActiveRecipe;
    Message.UpgradedActor = nullptr;
    Message.BlueprintDesigner = nullptr;
    Message.ClearanceIndex = -1;
    Message.NumBits = Writer.GetNumBits();
    // Rounds the bits up to whole bytes: 13 bits give (13 + 7) / 8 = 2 bytes, where plain division
    // would drop the last 5 bits. The array may stay uninitialised because the copy below fills
    // all of it.
    Message.SerializedData.SetNumUninitialized(int32((Message.NumBits + 7) / 8));
    FMemory::Memcpy(Message.SerializedData.GetData(), Writer.GetData(), Message.SerializedData.Num());
    BuildGunStateBuild->Server_ConstructHologram(ConstructionID, Message);
    // True means that the message was handed over, not that the server accepted it or built
    // anything.
    return true;
}

void Arcwright_Helpers::ServerConstruct(AKSBuildGun* BuildGun)
{
    if (BuildGun == nullptr)
    {
        ARCWRIGHT_LOG(Error, "BuildGun is null.");
    }
    // A null gun also ends here: the getter returns null for it, and the check below leaves the
    // function.
    UKSBuildGunStateBuild* const BuildGunStateBuild = GetBGSBFromBuildGun(BuildGun);
    if (BuildGunStateBuild == nullptr)
    {
        ARCWRIGHT_LOG(Error, "BuildGunStateBuild is null.");
        return;
    }
    BuildGunStateBuild->InternalExecuteDuBuildStepInput(true);
}
