#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ConfigProperty.generated.h"

class FProperty;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnConfigPropertyValueChanged);

// Names a value in warnings ("Mod.Section.Key", "Mod.List[2]"), spelled out only when a warning is given: a fill
// runs at every tick and almost never warns.
struct CORVANE_API FConfigKeyPath
{
    // Without a parent, Key is the whole path; with one, Key names a child of it or Index an element of it.
    const FConfigKeyPath* Parent = nullptr;
    const FString* Key = nullptr;
    int32 Index = INDEX_NONE;

    FString ToString() const;
};

// One node of a mod's configuration tree: a value, an array of values or a section of named properties.
UCLASS(Abstract)
class CORVANE_API UConfigProperty : public UObject
{
    GENERATED_BODY()

public:
    // Raised after the value changed, through a setter or the configuration manager; never for the same value.
    UPROPERTY(BlueprintAssignable, Category = "Configuration")
    FOnConfigPropertyValueChanged OnPropertyValueChanged;

    // Whether the value can be written into a reflected field of this type.
    virtual bool FitsField(const FProperty* Field) const;

    // Writes the value into a field that it fits. KeyPath names this property in warnings about nested values.
    virtual void WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const;

    // The kind of value, for messages ("a bool", "a section").
    virtual FString DescribeKind() const;
};
