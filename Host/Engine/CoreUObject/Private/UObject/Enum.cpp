/*
 * Answers lookups between an enum entry's index, name, value and display text from the Names
 * array. Lookups by value or by name first find an index and pass it to the by-index getter, whose
 * range check turns the INDEX_NONE of a miss into an empty result. The searches are linear and
 * stop at the first match, so of several entries with one value the earliest wins. AddEnumEntry
 * appends entries, and their order there fixes the indices.
 */
#include "UObject/Class.h"

#include "UObject/ObjectAccess.h"

namespace
{
    const FString& EmptyString()
    {
        static const FString Empty;
        return Empty;
    }
}

FName UEnum::GetNameByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index].Name : FName(NAME_None);
}

FName UEnum::GetNameByValue(int64 InValue) const
{
    return GetNameByIndex(GetIndexByValue(InValue));
}

// A miss gives INDEX_NONE, which is -1, the same as an entry whose value is -1; only the index
// lookups tell the two apart.
int64 UEnum::GetValueByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index].Value : INDEX_NONE;
}

int32 UEnum::GetIndexByValue(int64 InValue) const
{
    return Names.IndexOfByPredicate([InValue](const FEntry& Entry) { return Entry.Value == InValue; });
}

int32 UEnum::GetIndexByName(FName InName) const
{
    return GetIndexByNameString(InName.ToString());
}

int32 UEnum::GetIndexByNameString(const FString& InName) const
{
    // Either spelling matches, in any case: with the EnumClass form, an entry stored as
    // "EColor::Red" is found by "ecolor::red" and by "Red".
    for (int32 Index = 0; Index < Names.Num(); ++Index)
    {
        if (Names[Index].Name.ToString().Equals(InName, ESearchCase::IgnoreCase) ||
            GetNameStringByIndex(Index).Equals(InName, ESearchCase::IgnoreCase))
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

FString UEnum::GetNameStringByIndex(int32 Index) const
{
    if (!Names.IsValidIndex(Index))
    {
        return FString();
    }
    FString Full = Names[Index].Name.ToString();
    int32 Separator;
    // Cuts after the last colon: in "EColor::Red" it is at 7, so Mid(8) leaves "Red". Other forms
    // keep the stored name whole.
    if (CppForm == ECppForm::EnumClass && Full.FindLastChar(TEXT(':'), Separator))
    {
        return Full.Mid(Separator + 1);
    }
    return Full;
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
    return GetNameStringByIndex(GetIndexByValue(InValue));
}

int64 UEnum::GetValueByName(FName InName) const
{
    return GetValueByIndex(GetIndexByName(InName));
}

int64 UEnum::GetValueByNameString(const FString& InName) const
{
    return GetValueByIndex(GetIndexByNameString(InName));
}

FText UEnum::GetDisplayNameTextByIndex(int32 Index) const
{
    if (!Names.IsValidIndex(Index))
    {
        return FText::GetEmpty();
    }
    const FString& DisplayName = Names[Index].MetaData.GetMetaData(TEXT("DisplayName"));
    return FText::FromString(DisplayName.IsEmpty() ? GetNameStringByIndex(Index) : DisplayName);
}

FText UEnum::GetDisplayNameTextByValue(int64 InValue) const
{
    return GetDisplayNameTextByIndex(GetIndexByValue(InValue));
}

bool UEnum::IsValidEnumValue(int64 InValue) const
{
    return GetIndexByValue(InValue) != INDEX_NONE;
}

// One past the largest value: entries 0, 1 and 4 give 5.
int64 UEnum::GetMaxEnumValue() const
{
    if (Names.IsEmpty())
    {
        return 0;
    }
    // Starting from an entry instead of 0 keeps all-negative enums right: -5 and -3 give -2.
    int64 Max = Names[0].Value;
    for (const FEntry& Entry : Names)
    {
        Max = FMath::Max(Max, Entry.Value);
    }
    return Max + 1;
}

const FString& UEnum::GetMetaData(const TCHAR* Key, int32 NameIndex) const
{
    // The result is a reference, so the fallback has to be a string that outlives the call.
    return Names.IsValidIndex(NameIndex) ? Names[NameIndex].MetaData.GetMetaData(Key) : EmptyString();
}

bool UEnum::HasMetaData(const TCHAR* Key, int32 NameIndex) const
{
    return Names.IsValidIndex(NameIndex) && Names[NameIndex].MetaData.HasMetaData(Key);
}

void UE::CoreUObject::Private::FObjectAccess::AddEnumEntry(UEnum* Enum, FName Name, int64 Value,
                                                          FFieldMetaData&& MetaData)
{
    Enum->Names.Add(UEnum::FEntry{Name, Value, MoveTemp(MetaData)});
}
