/*
 * A single-precision leaf of the configuration tree, written into the reflected fields it fits.
 */
#pragma once

#include "CoreMinimal.h"
#include "Configuration/ConfigProperty.h"

#include "ConfigPropertyFloat.generated.h"

// Fills float and double fields.
UCLASS()
class CORVANE_API UConfigPropertyFloat : public UConfigProperty
{
    GENERATED_BODY()

public:
    UPROPERTY(BlueprintReadOnly, Category = "Configuration")
    float Value = 0.f;

    void SetValue(float NewValue);

    virtual bool FitsField(const FProperty* Field) const override;
    // A double field gains no precision: 0.1 held here arrives as about 0.100000001.
    virtual void WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const override;
    virtual FString DescribeKind() const override;
};
