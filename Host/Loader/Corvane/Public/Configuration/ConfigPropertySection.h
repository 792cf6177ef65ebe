#pragma once

#include "CoreMinimal.h"
#include "Configuration/ConfigProperty.h"

#include "ConfigPropertySection.generated.h"

// Named child properties, some of them sections again; a section fills a nested structure field by field.
UCLASS()
class CORVANE_API UConfigPropertySection : public UConfigProperty
{
    GENERATED_BODY()

public:
    // Children in the order the mod's configuration defines them.
    UPROPERTY()
    TMap<FString, TObjectPtr<UConfigProperty>> SectionProperties;

    // The section's own child of that name, compared ignoring case; null when there is none.
    UConfigProperty* FindProperty(const FString& Key) const;

    // Fills every field of the structure that has a child of its name; other fields keep their value.
    void FillStruct(const UScriptStruct* Struct, void* StructValue, const FConfigKeyPath& KeyPath) const;

    virtual bool FitsField(const FProperty* Field) const override;
    virtual void WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const override;
    virtual FString DescribeKind() const override;
};
