#pragma once

#include "CoreMinimal.h"
#include "Serialization/ArchiveProxy.h"

class AKSHologram;

// The construction message's archive. A reference to an actor inside a hologram group travels as the names of
// its owner chain below the root hologram and its path within its hologram, so the server finds it among the
// children it builds; every other reference is the inner net archive's own.
class FConstructMessageArchive : public FArchiveProxy
{
public:
    FConstructMessageArchive(FArchive& InInnerArchive, AKSHologram* InRootHologram);

    using FArchiveProxy::operator<<;
    virtual FArchive& operator<<(UObject*& Object) override;
    virtual FArchive& operator<<(FObjectPtr& Object) override;

private:
    void WriteReference(UObject*& Object);
    void ReadReference(UObject*& Object);
    void FailReference(UObject*& Object);

    AKSHologram* RootHologram = nullptr;
};
