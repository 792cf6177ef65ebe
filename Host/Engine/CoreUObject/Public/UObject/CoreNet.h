#pragma once

// Net archives: bit streams whose object references go through a package map, which knows how an object of
// one side of a connection is named on the other.

#include "CoreMinimal.h"
#include "Serialization/BitWriter.h"
#include "UObject/Object.h"

#include "CoreNet.generated.h"

UCLASS()
class COREUOBJECT_API UPackageMap : public UObject
{
    GENERATED_BODY()

public:
    // Writes or reads one reference to an object of InClass. False when the reference could not be carried (it
    // then reads as null); the map of a real connection overrides this default, which carries nothing.
    virtual bool SerializeObject(FArchive& Ar, UClass* InClass, UObject*& Obj);
};

class COREUOBJECT_API FNetBitWriter : public FBitWriter
{
public:
    // May grow past InMaxBits, as a message does.
    FNetBitWriter(UPackageMap* InPackageMap, int64 InMaxBits);

    using FBitWriter::operator<<;
    // Through the package map; without one the archive fails.
    virtual FArchive& operator<<(UObject*& Object) override;

    UPackageMap* PackageMap = nullptr;
};

class COREUOBJECT_API FNetBitReader : public FBitReader
{
public:
    FNetBitReader(UPackageMap* InPackageMap, const uint8* Src, int64 CountBits);

    using FBitReader::operator<<;
    virtual FArchive& operator<<(UObject*& Object) override;

    UPackageMap* PackageMap = nullptr;
};
