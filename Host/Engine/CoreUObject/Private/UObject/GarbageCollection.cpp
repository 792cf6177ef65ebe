// Mark and sweep over the object registry; the rule it applies is written down in UObject/GarbageCollection.h.

#include "UObject/GarbageCollection.h"

#include "UObject/GCObjectRegistry.h"
#include "UObject/ObjectAccess.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <vector>

DEFINE_LOG_CATEGORY(LogGarbage);

namespace
{
    using UE::CoreUObject::Private::FObjectRegistry;
    using UE::CoreUObject::Private::FObjectSlot;

    // Finds what a collection may delete, in three calls that must come in this order: FindDoomed,
    // MarkFromRoots, Unreachable. Doomed and Reachable are indexed by registry slot, the number
    // GetUniqueID returns, and are sized once in the constructor, so they cover the slots that
    // existed then.
    class FReachability final : public FReferenceCollector
    {
    public:
        FReachability() : Registry(FObjectRegistry::Get())
        {
            Doomed.assign(size_t(Registry.NumSlots()), 0);
            Reachable.assign(size_t(Registry.NumSlots()), 0);
        }

        void FindDoomed()
        {
            for (int32 Index = 0; Index < Registry.NumSlots(); ++Index)
            {
                const FObjectSlot* Slot = Registry.FindSlot(Index);
                // Settled for all slots before any marking, because marking can reach objects in
                // any order and must already know which references to clear.
                if (Slot->Object != nullptr && IsDoomed(Slot->Object))
                {
                    Doomed[size_t(Index)] = 1;
                }
            }
        }

        // Puts the roots on Pending, lets the registered holders add theirs, then visits objects
        // until none is left. The explicit stack means a long chain of references does not deepen
        // the call stack.
        void MarkFromRoots(EObjectFlags KeepFlags)
        {
            for (int32 Index = 0; Index < Registry.NumSlots(); ++Index)
            {
                UObject* Object = Registry.FindSlot(Index)->Object;
                // Doom outranks being a root: a rooted object inside a garbage one is not kept.
                if (Object != nullptr && !Doomed[size_t(Index)] && IsRoot(Object, KeepFlags))
                {
                    Mark(Object);
                }
            }
            UE::CoreUObject::Private::ForEachGCObject(
                [this](FGCObject& Referencer) { Referencer.AddReferencedObjects(*this); });
            while (!Pending.empty())
            {
                UObject* Object = Pending.back();
                Pending.pop_back();
                VisitReferences(Object);
            }
        }

        std::vector<UObject*> Unreachable() const
        {
            std::vector<UObject*> Result;
            for (int32 Index = 0; Index < Registry.NumSlots(); ++Index)
            {
                UObject* Object = Registry.FindSlot(Index)->Object;
                if (Object != nullptr && !Reachable[size_t(Index)])
                {
                    Result.push_back(Object);
                }
            }
            return Result;
        }

        void HandleObjectReference(UObject*& Object, const UObject*, const FProperty*) override
        {
            if (Object == nullptr)
            {
                return;
            }
            // The reference is cleared where it is stored, so its holder sees null instead of a
            // pointer to an object this collection deletes.
            if (Doomed[size_t(Object->GetUniqueID())])
            {
                Object = nullptr;
                return;
            }
            Mark(Object);
        }

    private:
        // Marked as garbage itself, or inside something that is.
        bool IsDoomed(const UObject* Object) const
        {
            // The walk starts at the object itself: if A is inside B and B is inside a garbage C,
            // all three are doomed.
            for (const UObject* Step = Object; Step != nullptr; Step = Step->GetOuter())
            {
                if (Step->HasAnyInternalFlags(EInternalObjectFlags::Garbage))
                {
                    return true;
                }
            }
            return false;
        }

        static bool IsRoot(const UObject* Object, EObjectFlags KeepFlags)
        {
            return Object->IsRooted() || Object->HasAnyFlags(RF_ClassDefaultObject | KeepFlags) ||
                   Object->IsA<UField>() || Object->IsA<UPackage>();
        }

        void Mark(UObject* Object)
        {
            uint8& bReachable = Reachable[size_t(Object->GetUniqueID())];
            // An object goes on Pending only the first time it is reached, so a cycle such as A to
            // B to A ends after one visit to each.
            if (!bReachable)
            {
                bReachable = 1;
                Pending.push_back(Object);
            }
        }

        void VisitReferences(UObject* Object)
        {
            // An object keeps its outer alive, though not the other way round. Marking directly is
            // enough here: a visited object is not doomed, so none of its outers is either.
            if (UObject* Outer = Object->GetOuter())
            {
                Mark(Outer);
            }
            UClass* Class = Object->GetClass();
            for (TFieldIterator<FProperty> It(Class); It; ++It)
            {
                It->VisitReferences(It->ContainerPtrToValuePtr<void>(Object), *this, Object);
            }
            // Covers references that are held in native members and so are not described by any
            // property.
            if (Class->ClassAddReferencedObjects != nullptr)
            {
                Class->ClassAddReferencedObjects(Object, *this);
            }
        }

        FObjectRegistry& Registry;
        std::vector<uint8> Doomed;
        std::vector<uint8> Reachable;
        std::vector<UObject*> Pending;
    };

    bool bCollecting = false;
}

// Destroys the unreachable objects in three full passes: BeginDestroy on all, FinishDestroy on
// all, then delete. No memory is freed until the last pass, so an object's destruction hooks can
// still touch another object that is going in the same collection. The second parameter is
// ignored.
void CollectGarbage(EObjectFlags KeepFlags, bool)
{
    // Destruction hooks run below and could call back in here; a nested run would handle the same
    // objects again.
    if (bCollecting)
    {
        UE_LOG(LogGarbage, Warning, TEXT("CollectGarbage called while collecting garbage; ignored"));
        return;
    }
    bCollecting = true;
    std::vector<UObject*> Unreachable;
    {
        FReachability Reachability;
        Reachability.FindDoomed();
        Reachability.MarkFromRoots(KeepFlags);
        Unreachable = Reachability.Unreachable();
    }
    for (UObject* Object : Unreachable)
    {
        // Does nothing for an object whose destruction was begun earlier, so BeginDestroy runs
        // once.
        Object->ConditionalBeginDestroy();
    }
    for (UObject* Object : Unreachable)
    {
        if (!Object->HasAnyFlags(RF_FinishDestroyed))
        {
            Object->SetFlags(RF_FinishDestroyed);
            Object->FinishDestroy();
        }
    }
    for (UObject* Object : Unreachable)
    {
        delete Object;
    }
    UE_LOG(LogGarbage, Log, TEXT("Collected %d objects"), int32(Unreachable.size()));
    bCollecting = false;
}
