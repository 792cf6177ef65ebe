/*
 * Refers to objects by slot index and serial number instead of by address. Each read goes back to
 * the registry through SlotFor, so a pointer to a vanished object reads null rather than dangling.
 */
#include "UObject/WeakObjectPtr.h"

#include "UObject/ObjectAccess.h"

namespace
{
    UE::CoreUObject::Private::FObjectSlot* SlotFor(int32 Index, int32 SerialNumber)
    {
        UE::CoreUObject::Private::FObjectSlot* Slot = UE::CoreUObject::Private::FObjectRegistry::Get().FindSlot(Index);
        // The serial number tells apart two objects that used the same slot one after the other.
        return Slot != nullptr && Slot->Object != nullptr && Slot->SerialNumber == SerialNumber ? Slot : nullptr;
    }
}

FWeakObjectPtr::FWeakObjectPtr(const UObject* Object)
{
    *this = Object;
}

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
    if (Object == nullptr)
    {
        Reset();
        return *this;
    }
    ObjectIndex = Object->GetUniqueID();
    ObjectSerialNumber = UE::CoreUObject::Private::FObjectAccess::SlotOf(Object)->SerialNumber;
    return *this;
}

void FWeakObjectPtr::Reset()
{
    ObjectIndex = INDEX_NONE;
    ObjectSerialNumber = 0;
}

UObject* FWeakObjectPtr::Get() const
{
    return Get(false);
}

UObject* FWeakObjectPtr::Get(bool bEvenIfGarbage) const
{
    const UE::CoreUObject::Private::FObjectSlot* Slot = SlotFor(ObjectIndex, ObjectSerialNumber);
    if (Slot == nullptr)
    {
        return nullptr;
    }
    const bool bGarbage = (Slot->Flags & EInternalObjectFlags::Garbage) != EInternalObjectFlags::None;
    // An object marked as garbage reads null unless the caller asks for it.
    return bGarbage && !bEvenIfGarbage ? nullptr : Slot->Object;
}

bool FWeakObjectPtr::IsValid(bool bEvenIfGarbage) const
{
    return Get(bEvenIfGarbage) != nullptr;
}

bool FWeakObjectPtr::IsStale(bool bIncludingGarbage) const
{
    // The flag is inverted: counting garbage as stale means Get must not return it. A pointer that
    // was never set is not stale.
    return !IsExplicitlyNull() && Get(!bIncludingGarbage) == nullptr;
}

bool FWeakObjectPtr::operator==(const FWeakObjectPtr& Other) const
{
    // Two pointers that both read null are equal, even if they once referred to different objects.
    return (ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber) ||
           (!IsValid() && !Other.IsValid());
}
