#pragma once

#include "CoreMinimal.h"
#include "Configuration/ConfigProperty.h"

#include "ConfigPropertyString.generated.h"

// Fills string, name and text fields, and enumerations by the enumerator's name.
UCLASS()
class CORVANE_API UConfigPropertyString : public UConfigProperty
{
    GENERATED_BODY()

public:
    UPROPERTY(BlueprintReadOnly, Category = "Configuration")
    FString Value;

    void SetValue(const FString& NewValue);

    virtual bool FitsField(const FProperty* Field) const override;
    virtual void WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const override;
    virtual FString DescribeKind() const override;
};
