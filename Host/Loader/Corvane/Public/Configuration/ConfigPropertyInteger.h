#pragma once

#include "CoreMinimal.h"
#include "Configuration/ConfigProperty.h"

#include "ConfigPropertyInteger.generated.h"

// Fills integer fields whose range holds the value, float and double fields, and enumerations by value.
UCLASS()
class CORVANE_API UConfigPropertyInteger : public UConfigProperty
{
    GENERATED_BODY()

public:
    UPROPERTY(BlueprintReadOnly, Category = "Configuration")
    int32 Value = 0;

    void SetValue(int32 NewValue);

    virtual bool FitsField(const FProperty* Field) const override;
    virtual void WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const override;
    virtual FString DescribeKind() const override;
};
