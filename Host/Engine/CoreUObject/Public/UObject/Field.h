#pragma once

// FField: a member of a reflected struct or class that is not an object itself (a property). CastField finds
// what kind of field it is.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "UObject/FieldMetaData.h"
#include "UObject/NameTypes.h"

class UStruct;

class COREUOBJECT_API FField : public FFieldMetaData
{
public:
    FField(UStruct* InOwner, FName InName);
    FField(const FField&) = delete;
    FField& operator=(const FField&) = delete;
    virtual ~FField();

    FName GetFName() const { return NamePrivate; }
    FString GetName() const { return NamePrivate.ToString(); }
    // The struct or class that declares the field; for the inner property of a container, that of the container.
    UStruct* GetOwnerStruct() const { return Owner; }

    // The next field of the owner's own list.
    FField* Next = nullptr;

private:
    UStruct* Owner;
    FName NamePrivate;
};

template <typename FieldType>
FieldType* CastField(FField* Field)
{
    return dynamic_cast<FieldType*>(Field);
}

template <typename FieldType>
const FieldType* CastField(const FField* Field)
{
    return dynamic_cast<const FieldType*>(Field);
}

template <typename FieldType>
FieldType* CastFieldChecked(FField* Field)
{
    FieldType* Result = dynamic_cast<FieldType*>(Field);
    check(Result != nullptr);
    return Result;
}
