#pragma once

// FName: a case-insensitive name held as an index into one process-wide table, so names compare and hash in
// constant time. The table keeps the spelling it saw first ("Foo" then "FOO" both read back as "Foo").
// A trailing "_<digits>" without a leading zero is kept apart as the number, as the engine does, so
// "Wall_2" is the table entry "Wall" with number 3 (the number is one more than the suffix; 0 means none).

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

#include <iosfwd>

enum EName : uint32
{
    NAME_None = 0,
};

enum EFindName
{
    // Answer None rather than add a name that is not in the table yet.
    FNAME_Find,
    FNAME_Add,
};

#define NAME_NO_NUMBER_INTERNAL 0
#define NAME_EXTERNAL_TO_INTERNAL(x) ((x) + 1)
#define NAME_INTERNAL_TO_EXTERNAL(x) ((x) - 1)

class FName
{
public:
    FName() = default;

    FName(EName Name) : ComparisonIndex(uint32(Name))
    {
    }

    FName(const TCHAR* Name, EFindName FindType = FNAME_Add);
    FName(const ANSICHAR* Name, EFindName FindType = FNAME_Add);
    explicit FName(const FString& Name, EFindName FindType = FNAME_Add);
    // Number is internal: NAME_EXTERNAL_TO_INTERNAL of the suffix, or NAME_NO_NUMBER_INTERNAL.
    FName(const TCHAR* Name, int32 InNumber);
    FName(FName Other, int32 InNumber);

    bool IsNone() const
    {
        return ComparisonIndex == 0 && Number == NAME_NO_NUMBER_INTERNAL;
    }

    bool IsValid() const
    {
        return true;
    }

    int32 GetNumber() const
    {
        return Number;
    }

    void SetNumber(int32 InNumber)
    {
        Number = InNumber;
    }

    uint32 GetComparisonIndex() const
    {
        return ComparisonIndex;
    }

    FString ToString() const;
    void ToString(FString& Out) const;
    void AppendString(FString& Out) const;
    // The spelling without the number suffix.
    FString GetPlainNameString() const;

    bool operator==(FName Other) const
    {
        return ComparisonIndex == Other.ComparisonIndex && Number == Other.Number;
    }

    // Compares the text without adding it to the table.
    bool operator==(const TCHAR* Other) const;

    // Orders by text, ignoring case, as the engine's LexicalLess does.
    bool operator<(FName Other) const
    {
        return LexicalLess(Other);
    }

    bool LexicalLess(FName Other) const;
    // Orders by table position: stable within a process, meaningless across processes.
    bool FastLess(FName Other) const
    {
        return ComparisonIndex != Other.ComparisonIndex ? ComparisonIndex < Other.ComparisonIndex : Number < Other.Number;
    }

    int32 Compare(FName Other) const;

    friend uint32 GetTypeHash(FName Name)
    {
        return HashCombineFast(Name.ComparisonIndex, uint32(Name.Number));
    }

private:
    void Init(const TCHAR* Name, int32 Length, EFindName FindType, bool bSplitNumber);

    uint32 ComparisonIndex = 0;
    int32 Number = NAME_NO_NUMBER_INTERNAL;
};

uint32 GetTypeHash(FName Name);

FString LexToString(FName Name);
void LexFromString(FName& OutValue, const TCHAR* Buffer);

void PrintTo(FName Name, std::ostream* Stream);
