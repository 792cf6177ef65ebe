/*
 * A true-or-false leaf of the configuration tree, written into the reflected fields it fits.
 */
#pragma once

#include "CoreMinimal.h"
#include "Configuration/ConfigProperty.h"

#include "ConfigPropertyBool.generated.h"

UCLASS()
class CORVANE_API UConfigPropertyBool : public UConfigProperty
{
    GENERATED_BODY()

public:
    UPROPERTY(BlueprintReadOnly, Category = "Configuration")
    bool Value = false;

    // Raises the value-changed event when the value differs.
    void SetValue(bool NewValue);

    // Guards WriteField, so the two must agree on which field types they accept.
    virtual bool FitsField(const FProperty* Field) const override;
    virtual void WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const override;
    virtual FString DescribeKind() const override;
};
