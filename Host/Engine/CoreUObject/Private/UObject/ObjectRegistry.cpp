/*
 * Keeps two separate tables: slots addressed by index, and lists of objects addressed by outer and
 * name. Neither updates the other, so AddSlot pairs with FreeSlot and AddName with RemoveName.
 * Freed indexes go on a stack and are handed out again before the slot table grows.
 */
#include "UObject/ObjectRegistry.h"

#include "UObject/Object.h"

#include <algorithm>

namespace UE::CoreUObject::Private
{
    FObjectRegistry& FObjectRegistry::Get()
    {
        static FObjectRegistry* Registry = new FObjectRegistry();
        return *Registry;
    }

    int32 FObjectRegistry::AddSlot(UObject* Object)
    {
        int32 Index;
        if (!FreeSlots.empty())
        {
            Index = FreeSlots.back();
            FreeSlots.pop_back();
        }
        else
        {
            // The count before growing is the index of the new slot: with three slots, the new one
            // is index 3.
            Index = NumSlots();
            Slots.emplace_back();
        }
        // A reused slot gets a new serial number, so a weak pointer that remembers the old one no
        // longer matches. The first number given out is 1.
        Slots[Index] = FObjectSlot{Object, ++LastSerialNumber, EInternalObjectFlags::None};
        return Index;
    }

    void FObjectRegistry::FreeSlot(int32 Index)
    {
        if (FindSlot(Index) != nullptr)
        {
            Slots[Index].Object = nullptr;
            Slots[Index].Flags = EInternalObjectFlags::None;
            FreeSlots.push_back(Index);
        }
    }

    // A freed slot is still returned, with a null Object. The pointer goes into a vector, so it
    // must not be kept across AddSlot, which may move the slots.
    FObjectSlot* FObjectRegistry::FindSlot(int32 Index)
    {
        return Index >= 0 && Index < NumSlots() ? &Slots[Index] : nullptr;
    }

    size_t FObjectRegistry::FNameKeyHash::operator()(const FNameKey& Key) const
    {
        return HashCombine(GetTypeHash(Key.Outer), GetTypeHash(Key.Name));
    }

    void FObjectRegistry::AddName(UObject* Object)
    {
        Names[FNameKey{Object->GetOuter(), Object->GetFName()}].push_back(Object);
    }

    void FObjectRegistry::RemoveName(UObject* Object)
    {
        // The key is built from the object's present outer and name, so this must run before
        // either changes, and AddName after.
        const auto Found = Names.find(FNameKey{Object->GetOuter(), Object->GetFName()});
        if (Found == Names.end())
        {
            return;
        }
        std::vector<UObject*>& Objects = Found->second;
        Objects.erase(std::remove(Objects.begin(), Objects.end(), Object), Objects.end());
        if (Objects.empty())
        {
            Names.erase(Found);
        }
    }

    UObject* FObjectRegistry::FindName(const UObject* Outer, FName Name, const UClass* Class, bool bExactClass) const
    {
        const auto Found = Names.find(FNameKey{Outer, Name});
        if (Found == Names.end())
        {
            return nullptr;
        }
        // Several objects can share an outer and a name. They are tried in the order they were
        // added, so one marked as garbage does not hide a later one.
        for (UObject* Object : Found->second)
        {
            const bool bClassMatches =
                Class == nullptr || (bExactClass ? Object->GetClass() == Class : Object->IsA(Class));
            if (bClassMatches && IsValid(Object))
            {
                return Object;
            }
        }
        return nullptr;
    }
}
