/*
 * Holds values by key and writes them into the fields of the same name in a structure. FillStruct
 * asks each value whether it fits before it writes, and nested sections come back to FillStruct
 * through WriteField.
 */
#include "Configuration/ConfigPropertySection.h"

#include "Configuration/ConfigFieldWriting.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

UConfigProperty* UConfigPropertySection::FindProperty(const FString& Key) const
{
    // FString keys of a map compare ignoring case.
    const TObjectPtr<UConfigProperty>* Found = SectionProperties.Find(Key);
    return Found ? Found->Get() : nullptr;
}

void UConfigPropertySection::FillStruct(const UScriptStruct* Struct, void* StructValue,
                                        const FConfigKeyPath& KeyPath) const
{
    // The fields lead, inherited ones included, so a key without a field is passed over silently
    // and a field without a key keeps its value.
    for (TFieldIterator<FProperty> It(Struct); It; ++It)
    {
        const FProperty* Field = *It;
        const FString Name = Field->GetName();
        const UConfigProperty* Child = FindProperty(Name);
        if (!Child)
        {
            continue;
        }
        // Points to the caller's path and the local name, so it must not outlive this round; text
        // is built only for a warning.
        const FConfigKeyPath ChildPath{&KeyPath, &Name};
        if (!Child->FitsField(Field))
        {
            CorvaneConfigFields::WarnDoesNotFit(ChildPath.ToString(), *Child, Field, Struct);
            continue;
        }
        Child->WriteField(Field, Field->ContainerPtrToValuePtr<void>(StructValue), ChildPath);
    }
}

bool UConfigPropertySection::FitsField(const FProperty* Field) const
{
    return CastField<FStructProperty>(Field) != nullptr;
}

void UConfigPropertySection::WriteField(const FProperty* Field, void* FieldValue, const FConfigKeyPath& KeyPath) const
{
    FillStruct(CastField<FStructProperty>(Field)->Struct, FieldValue, KeyPath);
}

FString UConfigPropertySection::DescribeKind() const
{
    return TEXT("a section");
}
