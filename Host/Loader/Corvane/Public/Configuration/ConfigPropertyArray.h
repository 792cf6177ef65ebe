#pragma once

#include "CoreMinimal.h"
#include "Configuration/ConfigProperty.h"

#include "ConfigPropertyArray.generated.h"

// Elements of one kind; fills an array field whose element type every element fits.
UCLASS()
class CORVANE_API UConfigPropertyArray : public UConfigProperty
{
    GENERATED_BODY()

public:
    UPROPERTY()
    TArray<TObjectPtr<UConfigProperty>> Values;

    // Raises the value-changed event; the caller has checked that the elements differ.
    void SetValues(const TArray<TObjectPtr<UConfigProperty>>& NewValues);

    virtual bool FitsField(const FProperty* Field) const override;
    virtual void WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const override;
    virtual FString DescribeKind() const override;
};
