#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "ConfigProperty.generated.h"

class FProperty;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnConfigPropertyValueChanged);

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
    virtual void WriteField(const FProperty* Field, void* FieldValue, const FString& KeyPath) const;

    // The kind of value, for messages ("a bool", "a section").
    virtual FString DescribeKind() const;
};
