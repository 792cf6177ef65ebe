/*
 * Lets a caller loop over a world's actors of one class, testing the iterator as a bool and
 * stepping it with ++. The constructor already takes the first step, so a new iterator stands on
 * its first match or tests false. Each step resumes at a saved index in the world's own actor
 * array and filters from there, without a snapshot.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

enum class EActorIteratorFlags
{
    AllActors = 0x00000000,
    // There is one level here, always active.
    OnlyActiveLevels = 0x00000001,
    OnlySelectedActors = 0x00000002,
    SkipPendingKill = 0x00000004,
};

constexpr EActorIteratorFlags operator|(EActorIteratorFlags A, EActorIteratorFlags B)
{
    return EActorIteratorFlags(int32(A) | int32(B));
}

// AllActors is zero, so asking for it gives false whatever Flags holds.
constexpr bool EnumHasAnyFlags(EActorIteratorFlags Flags, EActorIteratorFlags Contains)
{
    return (int32(Flags) & int32(Contains)) != 0;
}

// Walks a world's actors of a class in spawn order. With SkipPendingKill (a default), actors being destroyed
// are skipped. Actors spawned during the walk are reached; none is selected, so OnlySelectedActors finds none.
template <class ActorType>
class TActorIterator
{
public:
    explicit TActorIterator(const UWorld* InWorld, TSubclassOf<ActorType> InClass = ActorType::StaticClass(),
                            EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels |
                                                          EActorIteratorFlags::SkipPendingKill)
        : World(InWorld), Class(InClass.Get()), Flags(InFlags)
    {
        Advance();
    }

    explicit operator bool() const
    {
        return Current != nullptr;
    }
    bool operator!() const
    {
        return Current == nullptr;
    }

    ActorType* operator*() const
    {
        return Current;
    }
    ActorType* operator->() const
    {
        return Current;
    }

    TActorIterator& operator++()
    {
        Advance();
        return *this;
    }

private:
    void Advance()
    {
        // Cleared first, so an early return or running off the end leaves the iterator false.
        Current = nullptr;
        if (World == nullptr || Class == nullptr || EnumHasAnyFlags(Flags, EActorIteratorFlags::OnlySelectedActors))
        {
            return;
        }
        // Fetched again on each step, because a spawn in the loop body may have grown the array.
        const TArray<TObjectPtr<AActor>>& Actors = World->GetActorsForHost();
        while (NextIndex < Actors.Num())
        {
            // The index moves before the filters, so a continue cannot retry the same slot. With
            // slots null, wrong class, match, the first call ends with NextIndex 3 and Current
            // from slot 2.
            AActor* Candidate = Actors[NextIndex++];
            if (Candidate == nullptr || !Candidate->IsA(Class))
            {
                continue;
            }
            if (EnumHasAnyFlags(Flags, EActorIteratorFlags::SkipPendingKill) &&
                (Candidate->IsActorBeingDestroyed() || !IsValid(Candidate)))
            {
                continue;
            }
            // The cast is unchecked and relies on the IsA test above, with Class being ActorType
            // or derived from it.
            Current = static_cast<ActorType*>(Candidate);
            return;
        }
    }

    const UWorld* World;
    UClass* Class;
    EActorIteratorFlags Flags;
    int32 NextIndex = 0;
    ActorType* Current = nullptr;
};

// Every actor of the world, in spawn order.
class FActorIterator : public TActorIterator<AActor>
{
public:
    explicit FActorIterator(const UWorld* InWorld,
                            EActorIteratorFlags InFlags = EActorIteratorFlags::OnlyActiveLevels |
                                                          EActorIteratorFlags::SkipPendingKill)
        : TActorIterator<AActor>(InWorld, AActor::StaticClass(), InFlags)
    {
    }
};
