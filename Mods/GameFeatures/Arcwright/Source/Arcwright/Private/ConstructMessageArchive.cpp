/*
 * Carries object references between two machines that each hold their own copy of a hologram
 * group. Both reference operators end in WriteReference when saving and ReadReference when
 * loading, and those two must agree on field order: a flag first, then either the inner archive's
 * reference or the owner names followed by the path. A reference that cannot be expressed or
 * resolved sets the archive's error state and becomes null.
 */
#include "ConstructMessageArchive.h"

#include "GameFramework/Actor.h"
#include "Hologram/KSHologram.h"
#include "UObject/ObjectHandle.h"
#include "UObject/UObjectGlobals.h"

namespace
{
    constexpr int32 InnerReference = 0;
    constexpr int32 ChildReference = 1;
}

FConstructMessageArchive::FConstructMessageArchive(FArchive& InInnerArchive, AKSHologram* InRootHologram)
    : FArchiveProxy(InInnerArchive)
    , RootHologram(InRootHologram)
{
}

FArchive& FConstructMessageArchive::operator<<(UObject*& Object)
{
    if (IsSaving())
    {
        WriteReference(Object);
    }
    else if (IsLoading())
    {
        ReadReference(Object);
    }
    else
    {
        InnerArchive << Object;
    }
    return *this;
}

FArchive& FConstructMessageArchive::operator<<(FObjectPtr& Object)
{
    if (!IsSaving() && !IsLoading())
    {
        InnerArchive << Object;
        return *this;
    }
    // Both pointer forms share one wire format by going through the raw pointer. It is wrapped
    // again afterwards because loading or a failure changes it.
    UObject* Raw = Object.Get();
    *this << Raw;
    Object = FObjectPtr(Raw);
    return *this;
}

void FConstructMessageArchive::WriteReference(UObject*& Object)
{
    AActor* const Actor = Cast<AActor>(Object);
    if (Actor == nullptr || Actor->GetTypedOuter<AKSHologram>() == nullptr)
    {
        int32 Flag = InnerReference;
        *this << Flag;
        InnerArchive << Object;
        return;
    }
    // Collects the actor first and its topmost owner last. Nothing is written until the chain is
    // known to end at the root, so a failure leaves no partial reference behind.
    TArray<AActor*> Chain;
    for (AActor* Link = Actor; Link != nullptr; Link = Link->GetOwner())
    {
        // An owner loop never reaches the root.
        if (Chain.Contains(Link))
        {
            FailReference(Object);
            return;
        }
        Chain.Add(Link);
    }
    if (Chain.Last() != RootHologram)
    {
        FailReference(Object);
        return;
    }
    int32 Flag = ChildReference;
    TArray<FName> Names;
    for (int32 Index = 0; Index < Chain.Num() - 1; ++Index)
    {
        Names.Add(Chain[Index]->GetFName());
    }
    FString Path = Actor->GetPathName(Actor->GetTypedOuter<AKSHologram>());
    *this << Flag;
    *this << Names;
    *this << Path;
}

void FConstructMessageArchive::ReadReference(UObject*& Object)
{
    int32 Flag = InnerReference;
    *this << Flag;
    if (IsError())
    {
        Object = nullptr;
        return;
    }
    if (Flag == InnerReference)
    {
        InnerArchive << Object;
        return;
    }
    TArray<FName> Names;
    FString Path;
    *this << Names;
    *this << Path;
    // Any other flag is not a reference this archive wrote.
    if (Flag != ChildReference || IsError() || RootHologram == nullptr)
    {
        FailReference(Object);
        return;
    }
    AKSHologram* Reached = RootHologram;
    // Names run from the actor upwards, so the walk down from the root takes them backwards: names
    // [B, A] mean root, then A, then B.
    for (int32 Index = Names.Num() - 1; Index >= 0; --Index)
    {
        const TObjectPtr<AKSHologram>* const Child = Reached->ChildHologramMap.Find(Names[Index]);
        if (Child == nullptr || *Child == nullptr)
        {
            FailReference(Object);
            return;
        }
        Reached = *Child;
    }
    if (Path.IsEmpty() || Path.Equals(TEXT("None"), ESearchCase::IgnoreCase))
    {
        Object = Reached;
        return;
    }
    Object = StaticFindObject(nullptr, Reached, *Path);
    if (Object == nullptr)
    {
        FailReference(Object);
    }
}

void FConstructMessageArchive::FailReference(UObject*& Object)
{
    SetError();
    Object = nullptr;
}
