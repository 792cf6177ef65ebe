#pragma once

#include "CoreMinimal.h"
#include "UObject/CoreNet.h"

#include "PackageMapClient.generated.h"

class UNetConnection;

// The package map of one end of a loopback connection. A reference travels as a uint32 net id and a path: an
// object of the client world as the net id it shares with its server pair, an object in no world (a class,
// content, a default object) as its path, null as neither. Read on the server end, a net id gives the paired
// server object. An object of a world that has no net id travels as null, with a warning.
UCLASS()
class ENGINE_API UPackageMapClient : public UPackageMap
{
    GENERATED_BODY()

public:
    virtual bool SerializeObject(FArchive& Ar, UClass* InClass, UObject*& Obj) override;

    UPROPERTY()
    TObjectPtr<UNetConnection> Connection;
};
