/*
 * Stores a field's metadata as strings under FName keys; setting a key again replaces its value,
 * and a missing key reads as an empty string.
 */
#include "UObject/FieldMetaData.h"

void FFieldMetaData::SetMetaData(const TCHAR* Key, const TCHAR* Value)
{
    Values.Add(FName(Key), FString(Value));
}

bool FFieldMetaData::HasMetaData(const TCHAR* Key) const
{
    return Values.Contains(FName(Key, FNAME_Find));
}

const FString& FFieldMetaData::GetMetaData(const TCHAR* Key) const
{
    static const FString Empty;
    const FString* Found = Values.Find(FName(Key, FNAME_Find));
    return Found != nullptr ? *Found : Empty;
}
