#include "Configuration/ConfigProperty.h"

bool UConfigProperty::FitsField(const FProperty* Field) const
{
    (void)Field;
    return false;
}

void UConfigProperty::WriteField(const FProperty* Field, void* FieldValue, const FString& KeyPath) const
{
    (void)Field;
    (void)FieldValue;
    (void)KeyPath;
}

FString UConfigProperty::DescribeKind() const
{
    return TEXT("a value");
}
