/*
 * Gives the foundation a plain scene component as its root.
 */
#include "Buildables/KSBuildableFoundation.h"

#include "Components/SceneComponent.h"

AKSBuildableFoundation::AKSBuildableFoundation()
{
    SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
}
