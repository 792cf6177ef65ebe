/*
 * Implements a growable UTF-16 string over one array, Data. A string with text holds its
 * characters plus one terminator, while an empty one normally holds no elements at all, and Len is
 * derived from that. SetFromRange, SetLength, Append, InsertAt and RemoveAt keep this rule, and
 * most other editing goes through them. Counts given to Left, Mid and their relatives are clamped,
 * whereas a bad index ends the process. The ==, < and GetTypeHash functions all ignore case and
 * must keep agreeing.
 */
#include "Containers/UnrealString.h"

#include "Containers/StringConv.h"

#include <algorithm>
#include <functional>

namespace
{
    int32 ClampToRange(int32 Value, int32 Min, int32 Max)
    {
        return std::min(std::max(Value, Min), Max);
    }

    bool CharsEqual(TCHAR A, TCHAR B, ESearchCase::Type SearchCase)
    {
        return SearchCase == ESearchCase::CaseSensitive ? A == B : FChar::ToLower(A) == FChar::ToLower(B);
    }

    bool RangeEquals(const TCHAR* A, const TCHAR* B, int32 Count, ESearchCase::Type SearchCase)
    {
        for (int32 Index = 0; Index < Count; ++Index)
        {
            if (!CharsEqual(A[Index], B[Index], SearchCase))
            {
                return false;
            }
        }
        return true;
    }

    int32 SafeLen(const TCHAR* Str)
    {
        return Str ? FCString::Strlen(Str) : 0;
    }
}

FString::FString(const TCHAR* Str)
{
    SetFromRange(Str, SafeLen(Str));
}

// Narrow text is read as UTF-8. Null or empty input leaves the string without any elements.
FString::FString(const ANSICHAR* Str)
{
    if (Str && *Str)
    {
        const FUTF8ToTCHAR Converted(Str);
        SetFromRange(Converted.Get(), Converted.Length());
    }
}

// Takes exactly Count characters without looking for a terminator, so Str must hold that many. A
// null Str or a negative Count gives an empty string.
FString::FString(int32 Count, const TCHAR* Str)
{
    SetFromRange(Str, Str ? std::max(Count, 0) : 0);
}

FString::FString(int32 Count, const ANSICHAR* Str)
{
    if (Str && Count > 0)
    {
        const FUTF8ToTCHAR Converted(Str, Count);
        SetFromRange(Converted.Get(), Converted.Length());
    }
}

FString& FString::operator=(const TCHAR* Str)
{
    // Detects assignment from the string's own buffer, as in Str = *Str + 3. SetFromRange resets
    // Data before it copies, so that case goes through a temporary. std::less is used because it
    // orders unrelated pointers, which the built-in < does not promise.
    const bool bPointsInside = Data.Num() && std::less_equal<const TCHAR*>()(Data.GetData(), Str) &&
                               std::less<const TCHAR*>()(Str, Data.GetData() + Data.Num());
    if (!bPointsInside)
    {
        SetFromRange(Str, SafeLen(Str));
    }
    else
    {
        *this = FString(Str);
    }
    return *this;
}

void FString::SetFromRange(const TCHAR* Str, int32 Count)
{
    // Str must not point into Data, as its contents are dropped here. A Count of 0 leaves no
    // elements, not a lone terminator.
    Data.Reset(Count ? Count + 1 : 0);
    if (Count > 0)
    {
        Data.Append(Str, Count);
        Data.Add(TEXT('\0'));
    }
}

// Truncates to NewLength characters, keeping the terminator rule.
void FString::SetLength(int32 NewLength, EAllowShrinking AllowShrinking)
{
    // Empties the array completely, so no lone terminator is left behind.
    if (NewLength <= 0)
    {
        Data.Empty();
        return;
    }
    // The extra slot still holds an old character after the cut, so it is overwritten with the
    // terminator.
    Data.SetNum(NewLength + 1, AllowShrinking);
    Data[NewLength] = TEXT('\0');
}

const TCHAR* FString::operator*() const
{
    // An empty string has no buffer to point at, so a literal stands in and callers still get
    // terminated text.
    return Data.Num() ? Data.GetData() : TEXT("");
}

int32 FString::Len() const
{
    return Data.Num() ? Data.Num() - 1 : 0;
}

bool FString::IsEmpty() const
{
    // Also true for an array that holds only a terminator, which a caller can produce through
    // GetCharArray.
    return Data.Num() <= 1;
}

bool FString::IsValidIndex(int32 Index) const
{
    return Index >= 0 && Index < Len();
}

void FString::Empty(int32 Slack)
{
    Data.Empty(Slack);
}

void FString::Reset(int32 NewReservedSize)
{
    Data.Reset(NewReservedSize);
}

void FString::Reserve(int32 CharacterCount)
{
    // One more element for the terminator.
    Data.Reserve(CharacterCount + 1);
}

void FString::Shrink()
{
    Data.Shrink();
}

TCHAR& FString::operator[](int32 Index)
{
    // The index of the terminator is refused too, so it can't be read or overwritten this way.
    if (!IsValidIndex(Index))
    {
        UE::Core::Private::OnInvalidArrayIndex(Index, Len());
    }
    return Data.GetData()[Index];
}

const TCHAR& FString::operator[](int32 Index) const
{
    if (!IsValidIndex(Index))
    {
        UE::Core::Private::OnInvalidArrayIndex(Index, Len());
    }
    return Data.GetData()[Index];
}

// Gives direct access to the storage. A caller that changes it must leave a terminator after the
// text, because Len subtracts one element for it.
TArray<TCHAR>& FString::GetCharArray()
{
    return Data;
}

const TArray<TCHAR>& FString::GetCharArray() const
{
    return Data;
}

TCHAR* FString::begin()
{
    return Data.GetData();
}

TCHAR* FString::end()
{
    // Stops before the terminator, so range-based loops see and modify only the characters.
    return Data.GetData() + Len();
}

const TCHAR* FString::begin() const
{
    return Data.GetData();
}

const TCHAR* FString::end() const
{
    return Data.GetData() + Len();
}

FString& FString::Append(const TCHAR* Str, int32 Count)
{
    // Returning early keeps an empty string free of elements when nothing is added.
    if (!Str || Count <= 0)
    {
        return *this;
    }
    if (Data.Num())
    {
        // The old terminator goes so that the new characters follow the text directly. Shrinking
        // is off because Str may point into this buffer, which must not move before the copy.
        Data.Pop(EAllowShrinking::No);
    }
    // Str may point into this string; TArray::Append copes with that.
    Data.Append(Str, Count);
    Data.Add(TEXT('\0'));
    return *this;
}

FString& FString::Append(const TCHAR* Str)
{
    return Append(Str, SafeLen(Str));
}

FString& FString::Append(const FString& Str)
{
    // Passes the length without the terminator, so appending a string to itself does not read the
    // element that is popped.
    return Append(Str.Data.GetData(), Str.Len());
}

FString& FString::AppendChar(TCHAR Char)
{
    return Append(&Char, 1);
}

FString& FString::AppendChars(const TCHAR* Str, int32 Count)
{
    return Append(Str, Count);
}

FString& FString::operator+=(const TCHAR* Str)
{
    return Append(Str);
}

FString& FString::operator+=(const FString& Str)
{
    return Append(Str);
}

FString& FString::operator/=(const TCHAR* Str)
{
    const int32 Length = Len();
    // A separator is added only between two parts: "a" and "b" give "a/b", "a/" and "b" give the
    // same, and an empty left side gives plain "b".
    if (Length > 0 && Data[Length - 1] != TEXT('/') && Data[Length - 1] != TEXT('\\'))
    {
        AppendChar(TEXT('/'));
    }
    return Append(Str);
}

FString& FString::operator/=(const FString& Str)
{
    return *this /= *Str;
}

void FString::InsertAt(int32 Index, TCHAR Character)
{
    InsertAt(Index, Chr(Character));
}

void FString::InsertAt(int32 Index, const FString& Characters)
{
    // Tested before the index, so inserting nothing is accepted at any position.
    if (Characters.IsEmpty())
    {
        return;
    }
    if (Index < 0 || Index > Len())
    {
        UE::Core::Private::OnInvalidArrayIndex(Index, Len());
    }
    // An empty array has no terminator to insert in front of, so the whole string is copied,
    // terminator included.
    if (Data.IsEmpty())
    {
        *this = Characters;
        return;
    }
    // Inserting at Len() lands just before the terminator, which moves up with the tail.
    Data.Insert(Characters.Data.GetData(), Characters.Len(), Index);
}

void FString::RemoveAt(int32 Index, int32 Count, EAllowShrinking AllowShrinking)
{
    if (Count == 0)
    {
        return;
    }
    // The sum is taken in 64 bits so that a large Index and Count can't overflow and pass the
    // test.
    if (Index < 0 || Count < 0 || int64(Index) + Count > Len())
    {
        UE::Core::Private::OnInvalidArrayIndex(Index, Len());
    }
    // Removing all the text must remove the terminator as well; otherwise it would be left alone
    // in the array.
    if (Count == Len())
    {
        Data.Empty();
        return;
    }
    Data.RemoveAt(Index, Count, AllowShrinking);
}

bool FString::RemoveFromStart(const TCHAR* InPrefix, ESearchCase::Type SearchCase)
{
    const int32 PrefixLen = SafeLen(InPrefix);
    // An empty prefix returns false here although StartsWith accepts it, so true means that
    // characters were removed.
    if (PrefixLen == 0 || !StartsWith(InPrefix, SearchCase))
    {
        return false;
    }
    RemoveAt(0, PrefixLen);
    return true;
}

bool FString::RemoveFromStart(const FString& InPrefix, ESearchCase::Type SearchCase)
{
    return RemoveFromStart(*InPrefix, SearchCase);
}

bool FString::RemoveFromEnd(const TCHAR* InSuffix, ESearchCase::Type SearchCase)
{
    const int32 SuffixLen = SafeLen(InSuffix);
    if (SuffixLen == 0 || !EndsWith(InSuffix, SearchCase))
    {
        return false;
    }
    RemoveAt(Len() - SuffixLen, SuffixLen);
    return true;
}

bool FString::RemoveFromEnd(const FString& InSuffix, ESearchCase::Type SearchCase)
{
    return RemoveFromEnd(*InSuffix, SearchCase);
}

bool FString::Equals(const FString& Other, ESearchCase::Type SearchCase) const
{
    return Len() == Other.Len() && RangeEquals(**this, *Other, Len(), SearchCase);
}

int32 FString::Compare(const FString& Other, ESearchCase::Type SearchCase) const
{
    return SearchCase == ESearchCase::CaseSensitive ? FCString::Strcmp(**this, *Other) : FCString::Stricmp(**this, *Other);
}

bool FString::StartsWith(const TCHAR* InPrefix, ESearchCase::Type SearchCase) const
{
    const int32 PrefixLen = SafeLen(InPrefix);
    // The length test comes first and keeps RangeEquals inside this string. A null or empty prefix
    // matches any string.
    return PrefixLen <= Len() && RangeEquals(**this, InPrefix, PrefixLen, SearchCase);
}

bool FString::StartsWith(const FString& InPrefix, ESearchCase::Type SearchCase) const
{
    return StartsWith(*InPrefix, SearchCase);
}

bool FString::EndsWith(const TCHAR* InSuffix, ESearchCase::Type SearchCase) const
{
    const int32 SuffixLen = SafeLen(InSuffix);
    return SuffixLen <= Len() && RangeEquals(**this + Len() - SuffixLen, InSuffix, SuffixLen, SearchCase);
}

bool FString::EndsWith(const FString& InSuffix, ESearchCase::Type SearchCase) const
{
    return EndsWith(*InSuffix, SearchCase);
}

bool operator==(const FString& A, const FString& B)
{
    return A.Equals(B, ESearchCase::IgnoreCase);
}

bool operator==(const FString& A, const TCHAR* B)
{
    // Null compares as an empty string.
    return FCString::Stricmp(*A, B ? B : TEXT("")) == 0;
}

bool operator<(const FString& A, const FString& B)
{
    return A.Compare(B, ESearchCase::IgnoreCase) < 0;
}

int32 FString::Find(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
    if (!SubStr)
    {
        return INDEX_NONE;
    }
    const int32 Length = Len();
    // Null is never found, but an empty SubStr matches at once: at First when searching forwards,
    // at End when searching backwards.
    const int32 SubLen = FCString::Strlen(SubStr);
    const TCHAR* Chars = **this;
    if (SearchDir == ESearchDir::FromStart)
    {
        // A match starts at or after StartPosition.
        const int32 First = StartPosition == INDEX_NONE ? 0 : ClampToRange(StartPosition, 0, Length);
        // Stops at the last position where SubStr still fits, so a longer SubStr never enters the
        // loop.
        for (int32 Index = First; Index + SubLen <= Length; ++Index)
        {
            if (RangeEquals(Chars + Index, SubStr, SubLen, SearchCase))
            {
                return Index;
            }
        }
        return INDEX_NONE;
    }
    // A match ends at or before StartPosition.
    const int32 End = StartPosition == INDEX_NONE ? Length : ClampToRange(StartPosition, 0, Length);
    // Searching "abcabc" backwards for "abc" starts at 6 - 3 = 3 and matches there. With
    // StartPosition 5 it starts at 2, because the match must end by 5, and finds 0.
    for (int32 Index = End - SubLen; Index >= 0; --Index)
    {
        if (RangeEquals(Chars + Index, SubStr, SubLen, SearchCase))
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

int32 FString::Find(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir, int32 StartPosition) const
{
    return Find(*SubStr, SearchCase, SearchDir, StartPosition);
}

bool FString::Contains(const TCHAR* SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
    return Find(SubStr, SearchCase, SearchDir) != INDEX_NONE;
}

bool FString::Contains(const FString& SubStr, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
    return Find(*SubStr, SearchCase, SearchDir) != INDEX_NONE;
}

bool FString::FindChar(TCHAR InChar, int32& Index) const
{
    Index = Data.Num() ? Data.IndexOfByPredicate([InChar](TCHAR Char) { return Char == InChar; }) : INDEX_NONE;
    // The search also covers the terminator, so looking for '\0' can hit it at Len(), which counts
    // as not found.
    if (Index == Len())
    {
        Index = INDEX_NONE;
    }
    return Index != INDEX_NONE;
}

bool FString::FindLastChar(TCHAR InChar, int32& Index) const
{
    Index = INDEX_NONE;
    for (int32 Position = Len() - 1; Position >= 0; --Position)
    {
        if (Data[Position] == InChar)
        {
            Index = Position;
            break;
        }
    }
    return Index != INDEX_NONE;
}

FString FString::Replace(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase) const
{
    FString Result(*this);
    Result.ReplaceInline(From, To, SearchCase);
    return Result;
}

int32 FString::ReplaceInline(const TCHAR* From, const TCHAR* To, ESearchCase::Type SearchCase)
{
    const int32 FromLen = SafeLen(From);
    // An empty From would match without moving forward, so it replaces nothing.
    if (FromLen == 0 || IsEmpty())
    {
        return 0;
    }
    // To may point into this string, so it is copied before anything changes.
    const FString Replacement(To);
    FString Result;
    int32 NumReplaced = 0;
    int32 Copied = 0;
    // Each search resumes after the previous match, so matches do not overlap and inserted text is
    // not searched again: replacing "aa" with "b" in "aaa" gives "ba". This string stays unchanged
    // during the loop, so From may point into it.
    for (int32 Found = Find(From, SearchCase); Found != INDEX_NONE; Found = Find(From, SearchCase, ESearchDir::FromStart, Copied))
    {
        Result.Append(**this + Copied, Found - Copied);
        Result.Append(Replacement);
        Copied = Found + FromLen;
        ++NumReplaced;
    }
    // Without a match the string keeps its buffer untouched.
    if (NumReplaced > 0)
    {
        Result.Append(**this + Copied, Len() - Copied);
        *this = MoveTemp(Result);
    }
    return NumReplaced;
}

void FString::ReplaceCharInline(TCHAR From, TCHAR To, ESearchCase::Type SearchCase)
{
    for (TCHAR& Char : *this)
    {
        if (CharsEqual(Char, From, SearchCase))
        {
            Char = To;
        }
    }
}

FString FString::Left(int32 Count) const
{
    return FString(ClampToRange(Count, 0, Len()), **this);
}

FString FString::Right(int32 Count) const
{
    const int32 Kept = ClampToRange(Count, 0, Len());
    return FString(Kept, **this + Len() - Kept);
}

FString FString::Mid(int32 Start, int32 Count) const
{
    const int32 First = ClampToRange(Start, 0, Len());
    // Start is used unclamped, so positions before the string use up part of Count: Mid(-2, 5) on
    // "abcdef" gives "abc". The 64-bit sum keeps a very large Count from overflowing.
    const int32 Last = int32(std::clamp<int64>(int64(Start) + std::max(Count, 0), First, Len()));
    return FString(Last - First, **this + First);
}

FString FString::LeftChop(int32 Count) const
{
    // A negative Count chops nothing, and one beyond the length leaves an empty string.
    return Left(Len() - ClampToRange(Count, 0, Len()));
}

FString FString::RightChop(int32 Count) const
{
    return Mid(ClampToRange(Count, 0, Len()));
}

void FString::LeftInline(int32 Count, EAllowShrinking AllowShrinking)
{
    SetLength(ClampToRange(Count, 0, Len()), AllowShrinking);
}

void FString::RightInline(int32 Count, EAllowShrinking AllowShrinking)
{
    const int32 Kept = ClampToRange(Count, 0, Len());
    RemoveAt(0, Len() - Kept, AllowShrinking);
}

void FString::MidInline(int32 Start, int32 Count, EAllowShrinking AllowShrinking)
{
    const int32 First = ClampToRange(Start, 0, Len());
    const int32 Last = int32(std::clamp<int64>(int64(Start) + std::max(Count, 0), First, Len()));
    // The end is cut first, while First still names the same character. Last is never below First,
    // so the removal that follows stays in range.
    SetLength(Last, AllowShrinking);
    RemoveAt(0, First, AllowShrinking);
}

void FString::LeftChopInline(int32 Count, EAllowShrinking AllowShrinking)
{
    SetLength(Len() - ClampToRange(Count, 0, Len()), AllowShrinking);
}

void FString::RightChopInline(int32 Count, EAllowShrinking AllowShrinking)
{
    RemoveAt(0, ClampToRange(Count, 0, Len()), AllowShrinking);
}

bool FString::Split(const FString& InS, FString* LeftS, FString* RightS, ESearchCase::Type SearchCase, ESearchDir::Type SearchDir) const
{
    // An empty separator counts as not found. When false is returned neither output is touched.
    const int32 Found = InS.IsEmpty() ? INDEX_NONE : Find(InS, SearchCase, SearchDir);
    if (Found == INDEX_NONE)
    {
        return false;
    }
    // Either output may be this string itself, so both are taken before either is written.
    FString LeftPart = Left(Found);
    FString RightPart = Mid(Found + InS.Len());
    if (LeftS)
    {
        *LeftS = MoveTemp(LeftPart);
    }
    if (RightS)
    {
        *RightS = MoveTemp(RightPart);
    }
    return true;
}

FString FString::ToUpper() const
{
    FString Result(*this);
    Result.ToUpperInline();
    return Result;
}

FString FString::ToLower() const
{
    FString Result(*this);
    Result.ToLowerInline();
    return Result;
}

void FString::ToUpperInline()
{
    for (TCHAR& Char : *this)
    {
        Char = FChar::ToUpper(Char);
    }
}

void FString::ToLowerInline()
{
    for (TCHAR& Char : *this)
    {
        Char = FChar::ToLower(Char);
    }
}

FString FString::Reverse() const
{
    FString Result(*this);
    Result.ReverseString();
    return Result;
}

void FString::ReverseString()
{
    // The range leaves out the terminator, so it stays in last place.
    std::reverse(begin(), end());
}

FString FString::Chr(TCHAR Char)
{
    return FString(1, &Char);
}

FString FString::ChrN(int32 NumCharacters, TCHAR Char)
{
    FString Result;
    if (NumCharacters > 0)
    {
        // Fills one element too many on purpose; the last is then turned into the terminator. Zero
        // or a negative count gives an empty string.
        Result.Data.Init(Char, NumCharacters + 1);
        Result.Data[NumCharacters] = TEXT('\0');
    }
    return Result;
}

uint32 GetTypeHash(const FString& Str)
{
    // FNV-1a over the lower-cased characters, to agree with the case-insensitive ==.
    uint32 Hash = 2166136261u;
    // The terminator is not hashed, so an empty string returns the starting value.
    for (const TCHAR Char : Str)
    {
        Hash = (Hash ^ uint32(FChar::ToLower(Char))) * 16777619u;
    }
    return Hash;
}

FString operator+(const FString& Lhs, const FString& Rhs)
{
    FString Result;
    Result.Reserve(Lhs.Len() + Rhs.Len());
    Result.Append(Lhs);
    // Append returns a reference to Result, so a plain return would copy the string; MoveTemp
    // passes its buffer on.
    return MoveTemp(Result.Append(Rhs));
}

// Reuses the temporary's buffer, so a chain such as A + B + C keeps appending to one string.
FString operator+(FString&& Lhs, const FString& Rhs)
{
    return MoveTemp(Lhs.Append(Rhs));
}

FString operator+(const FString& Lhs, const TCHAR* Rhs)
{
    FString Result(Lhs);
    return MoveTemp(Result.Append(Rhs));
}

FString operator+(FString&& Lhs, const TCHAR* Rhs)
{
    return MoveTemp(Lhs.Append(Rhs));
}

FString operator+(const TCHAR* Lhs, const FString& Rhs)
{
    FString Result(Lhs);
    return MoveTemp(Result.Append(Rhs));
}

// Joins a copy of Lhs by the separator rule of /=, leaving both operands unchanged.
FString operator/(const FString& Lhs, const TCHAR* Rhs)
{
    FString Result(Lhs);
    return MoveTemp(Result /= Rhs);
}

FString operator/(const FString& Lhs, const FString& Rhs)
{
    FString Result(Lhs);
    return MoveTemp(Result /= Rhs);
}
