/*
 * Stores each distinct name text once in a process-wide table, so that a name is just a table
 * index and a number. The constructors that take text go through Init, which may split off a
 * numeric suffix and then finds or adds the rest. ToString reverses this by fetching the entry and
 * appending the number. A mutex guards the table, so names may be made and read on several
 * threads.
 */
#include "UObject/NameTypes.h"

#include "Containers/Map.h"

#include <mutex>
#include <ostream>

namespace
{
    // Entry 0 is "None". Entries are never removed, so an index stays valid for the life of the process.
    class FNameTable
    {
    public:
        static FNameTable& Get()
        {
            // Built on first use, so names that are statics of other files work during startup.
            static FNameTable Table;
            return Table;
        }

        // Returns INDEX_NONE when the name is missing and may not be added.
        int32 FindOrAdd(const FString& Name, EFindName FindType)
        {
            // One lock spans the search and the add, so two threads with the same new name end up
            // with one entry.
            std::lock_guard<std::mutex> Lock(Mutex);
            if (const int32* Existing = Indices.Find(Name))
            {
                // The first spelling stays: after "Foo", the name "foo" gets the same index and
                // prints as "Foo".
                return *Existing;
            }
            if (FindType == FNAME_Find)
            {
                return INDEX_NONE;
            }
            const int32 Index = Entries.Add(Name);
            Indices.Add(Name, Index);
            return Index;
        }

        // Returns a copy, since another thread's add may move the entries once the lock is gone.
        FString GetEntry(uint32 Index)
        {
            std::lock_guard<std::mutex> Lock(Mutex);
            return Entries[int32(Index)];
        }

    private:
        FNameTable()
        {
            // The first add gets index 0. It calls the member directly because Get would re-enter
            // the static that is still being built.
            FindOrAdd(FString(TEXT("None")), FNAME_Add);
        }

        std::mutex Mutex;
        TArray<FString> Entries;
        // FString keys hash and compare without case, which is the rule names follow.
        TMap<FString, int32> Indices;
    };

    // Splits "Base_12" into "Base" and 13; a suffix with a leading zero or too many digits stays in the text.
    int32 SplitNumber(const TCHAR* Name, int32& Length)
    {
        // For "Base_12" there are 2 digits and the underscore is at 4, so Length drops from 7 to 4
        // and 13 is returned. The stored number is one higher than the printed one, which leaves 0
        // to mean no number.
        int32 Digits = 0;
        while (Digits < Length && FChar::IsDigit(Name[Length - 1 - Digits]))
        {
            ++Digits;
        }
        const int32 UnderscoreAt = Length - 1 - Digits;
        // Nine digits at most keep Suffix within int32. "Base_0" is split, but "Base_07" is not,
        // as it would print back as "Base_7"; "_5" stays whole because no text would be left
        // before the underscore.
        if (Digits == 0 || Digits > 9 || UnderscoreAt < 1 || Name[UnderscoreAt] != TEXT('_') ||
            (Digits > 1 && Name[UnderscoreAt + 1] == TEXT('0')))
        {
            return NAME_NO_NUMBER_INTERNAL;
        }
        int32 Suffix = 0;
        for (int32 Index = UnderscoreAt + 1; Index < Length; ++Index)
        {
            Suffix = Suffix * 10 + (Name[Index] - TEXT('0'));
        }
        if (Suffix == 0x7fffffff)
        {
            return NAME_NO_NUMBER_INTERNAL;
        }
        Length = UnderscoreAt;
        return NAME_EXTERNAL_TO_INTERNAL(Suffix);
    }
}

FName::FName(const TCHAR* Name, EFindName FindType)
{
    Init(Name, Name ? FCString::Strlen(Name) : 0, FindType, true);
}

FName::FName(const ANSICHAR* Name, EFindName FindType)
{
    const FString Converted(Name);
    Init(*Converted, Converted.Len(), FindType, true);
}

FName::FName(const FString& Name, EFindName FindType)
{
    Init(*Name, Name.Len(), FindType, true);
}

// The number is given, so the text is taken whole.
FName::FName(const TCHAR* Name, int32 InNumber)
{
    Init(Name, Name ? FCString::Strlen(Name) : 0, FNAME_Add, false);
    // This is the stored form, so 5 prints as "_4".
    Number = InNumber;
}

// Shares the other name's table entry, so neither a lookup nor the lock is needed.
FName::FName(FName Other, int32 InNumber) : ComparisonIndex(Other.ComparisonIndex), Number(InNumber)
{
}

// Empty text, or a search that finds nothing, leaves the members at their defaults.
void FName::Init(const TCHAR* Name, int32 Length, EFindName FindType, bool bSplitNumber)
{
    if (Length == 0)
    {
        return;
    }
    const int32 FoundNumber = bSplitNumber ? SplitNumber(Name, Length) : NAME_NO_NUMBER_INTERNAL;
    // Must follow SplitNumber, which shortens Length to the base text. A search for "Base_12"
    // therefore succeeds once "Base" is known, whatever its number.
    const int32 Index = FNameTable::Get().FindOrAdd(FString(Length, Name), FindType);
    if (Index != INDEX_NONE)
    {
        ComparisonIndex = uint32(Index);
        Number = FoundNumber;
    }
}

FString FName::GetPlainNameString() const
{
    return FNameTable::Get().GetEntry(ComparisonIndex);
}

FString FName::ToString() const
{
    FString Result;
    AppendString(Result);
    return Result;
}

// Replaces what Out held, whereas AppendString keeps it.
void FName::ToString(FString& Out) const
{
    Out.Reset();
    AppendString(Out);
}

void FName::AppendString(FString& Out) const
{
    Out += GetPlainNameString();
    if (Number != NAME_NO_NUMBER_INTERNAL)
    {
        Out.Appendf(TEXT("_%d"), NAME_INTERNAL_TO_EXTERNAL(Number));
    }
}

bool FName::operator==(const TCHAR* Other) const
{
    return ToString() == Other;
}

bool FName::LexicalLess(FName Other) const
{
    return Compare(Other) < 0;
}

// Equal names return early without building text. Others sort by their full text without case, not
// by table index, so "A_10" comes before "A_2".
int32 FName::Compare(FName Other) const
{
    if (*this == Other)
    {
        return 0;
    }
    return ToString().Compare(Other.ToString(), ESearchCase::IgnoreCase);
}

FString LexToString(FName Name)
{
    return Name.ToString();
}

void LexFromString(FName& OutValue, const TCHAR* Buffer)
{
    OutValue = FName(Buffer);
}

void PrintTo(FName Name, std::ostream* Stream)
{
    *Stream << Name.ToString().ToUtf8();
}
