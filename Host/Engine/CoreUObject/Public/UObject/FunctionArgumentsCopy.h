#pragma once

// Host API: one call's arguments, copied so they outlive the call, as a net function's call needs them until it is
// received on the other side.

#include "CoreMinimal.h"
#include "UObject/GCObject.h"
#include "Templates/Function.h"

class UFunction;

class COREUOBJECT_API FFunctionArgumentsCopy final : public FGCObject
{
public:
    // The function describes its parameters as properties (net functions do); the arguments are as for
    // UFunction::InvokeUnchecked. The objects they refer to are kept alive until the copy goes.
    FFunctionArgumentsCopy(const UFunction& InFunction, void* const* Arguments);
    ~FFunctionArgumentsCopy() override;
    FFunctionArgumentsCopy(const FFunctionArgumentsCopy&) = delete;
    FFunctionArgumentsCopy& operator=(const FFunctionArgumentsCopy&) = delete;

    const UFunction& GetFunction() const { return Function; }
    // The copies' addresses in parameter order, as UFunction::InvokeUnchecked takes them.
    void* const* GetAddresses() const { return Addresses.GetData(); }

    // Offers every object the arguments hold a strong reference to (directly, in struct members and in array
    // elements; classes too) to Replace, and stores what it answers instead.
    void ReplaceObjectReferences(TFunctionRef<UObject*(UObject*)> Replace);

    void AddReferencedObjects(FReferenceCollector& Collector) override;
    FString GetReferencerName() const override;

private:
    const UFunction& Function;
    void* Block;
    // One per parameter, then null.
    TArray<void*> Addresses;
};
