#pragma once

// The object system's bookkeeping: one slot per living object (with the serial number that weak pointers check
// and the flags kept beside the object) and the index of objects by outer and name. Never destroyed, so objects
// that outlive the program's static objects stay reachable for leak checkers. Game thread only.

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

#include <unordered_map>
#include <vector>

namespace UE::CoreUObject::Private
{
    struct FObjectSlot
    {
        UObject* Object = nullptr;
        int32 SerialNumber = 0;
        EInternalObjectFlags Flags = EInternalObjectFlags::None;
    };

    class FObjectRegistry
    {
    public:
        static FObjectRegistry& Get();

        int32 AddSlot(UObject* Object);
        void FreeSlot(int32 Index);
        int32 NumSlots() const { return int32(Slots.size()); }
        // Null for an index that never was one.
        FObjectSlot* FindSlot(int32 Index);

        void AddName(UObject* Object);
        void RemoveName(UObject* Object);
        // Objects marked as garbage are skipped; a null class matches any.
        UObject* FindName(const UObject* Outer, FName Name, const UClass* Class, bool bExactClass) const;

    private:
        struct FNameKey
        {
            const UObject* Outer;
            FName Name;
            bool operator==(const FNameKey& Other) const = default;
        };

        struct FNameKeyHash
        {
            size_t operator()(const FNameKey& Key) const;
        };

        std::vector<FObjectSlot> Slots;
        std::vector<int32> FreeSlots;
        int32 LastSerialNumber = 0;
        std::unordered_map<FNameKey, std::vector<UObject*>, FNameKeyHash> Names;
    };
}
