/*
 * Spells out key paths by following links to their parents, and gives values a base behaviour,
 * fitting no field and writing nothing, for the concrete kinds to override.
 */
#include "Configuration/ConfigProperty.h"

#include "Configuration/ConfigFieldWriting.h"

FString FConfigKeyPath::ToString() const
{
    if (!Parent)
    {
        return *Key;
    }
    const FString ParentPath = Parent->ToString();
    // Under the path "Items", index 2 gives "Items[2]".
    if (Index != INDEX_NONE)
    {
        return FString::Printf(TEXT("%s[%d]"), *ParentPath, Index);
    }
    return CorvaneConfigFields::JoinKey(ParentPath, *Key);
}

bool UConfigProperty::FitsField(const FProperty* Field) const
{
    (void)Field;
    return false;
}

void UConfigProperty::WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const
{
    (void)Field;
    (void)FieldValue;
    (void)KeyPath;
}

FString UConfigProperty::DescribeKind() const
{
    return TEXT("a value");
}
