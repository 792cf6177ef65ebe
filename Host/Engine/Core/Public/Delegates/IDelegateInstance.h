#pragma once

// What every delegate binding answers whatever it is bound to: its handle, whether it may run now, and which
// object it belongs to.

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class UObject;

// Names one binding; unique in the process, so a multicast delegate can remove exactly the binding it handed out.
class CORE_API FDelegateHandle
{
public:
    enum EGenerateNewHandleType
    {
        GenerateNewHandle
    };

    FDelegateHandle() = default;
    explicit FDelegateHandle(EGenerateNewHandleType) : ID(GenerateNewID()) {}

    bool IsValid() const { return ID != 0; }
    void Reset() { ID = 0; }

    bool operator==(const FDelegateHandle& Other) const = default;

    friend uint32 GetTypeHash(const FDelegateHandle& Handle) { return GetTypeHash(Handle.ID); }

private:
    // Any thread.
    static uint64 GenerateNewID();

    uint64 ID = 0;
};

class IDelegateInstance
{
public:
    virtual ~IDelegateInstance() = default;

    virtual FDelegateHandle GetHandle() const = 0;

    // False once an object the binding holds weakly is gone; such a binding is skipped, never called.
    virtual bool IsSafeToExecute() const = 0;

    // True when bound to this living object. Null matches nothing.
    virtual bool HasSameObject(const void* InUserObject) const = 0;

    // The object of a binding to a UObject while it lives; null for every other binding.
    virtual UObject* GetUObject() const = 0;
};
