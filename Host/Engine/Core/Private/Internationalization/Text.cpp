/*
 * Builds FText values from strings and names, fills numbered placeholders and prints texts. The
 * factories all end in the FromString overload that moves its string into Source; some then add a
 * culture-invariant mark or a namespace and key. FormatOrdered works on the plain strings of its
 * pattern and arguments, so its result carries no namespace or key from them.
 */
#include "Internationalization/Text.h"

#include <ostream>

const FText& FText::GetEmpty()
{
    static const FText Empty;
    return Empty;
}

FText FText::FromString(const FString& String)
{
    return FromString(FString(String));
}

FText FText::FromString(FString&& String)
{
    FText Result;
    Result.Source = MoveTemp(String);
    return Result;
}

FText FText::FromName(FName Name)
{
    return FromString(Name.ToString());
}

FText FText::AsCultureInvariant(const FString& String)
{
    return AsCultureInvariant(FString(String));
}

FText FText::AsCultureInvariant(FString&& String)
{
    FText Result = FromString(MoveTemp(String));
    Result.bCultureInvariant = true;
    return Result;
}

FText FText::AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* String)
{
    FText Result = FromString(FString(String));
    Result.Namespace = Namespace;
    Result.Key = Key;
    return Result;
}

namespace
{
    // "{12}" names argument 12; anything else between braces is not an argument.
    bool ParseArgumentIndex(const FString& Inside, int32& OutIndex)
    {
        // Nine digits reach at most 999999999, which fits an int32; ten could overflow it.
        if (Inside.IsEmpty() || Inside.Len() > 9)
        {
            return false;
        }
        for (const TCHAR Char : Inside)
        {
            if (!FChar::IsDigit(Char))
            {
                return false;
            }
        }
        OutIndex = FCString::Atoi(*Inside);
        return true;
    }
}

// Inserted text is not scanned again, so braces inside an argument stay as they are. A placeholder
// with an unknown index is copied literally.
FText FText::FormatOrdered(const FText& Pattern, const TArray<FText>& Arguments)
{
    const FString& Text = Pattern.ToString();
    FString Result;
    for (int32 Index = 0; Index < Text.Len(); ++Index)
    {
        int32 Close = INDEX_NONE;
        int32 ArgumentIndex = INDEX_NONE;
        if (Text[Index] == TEXT('{') && Text.Mid(Index + 1).FindChar(TEXT('}'), Close) &&
            ParseArgumentIndex(Text.Mid(Index + 1, Close), ArgumentIndex) && Arguments.IsValidIndex(ArgumentIndex))
        {
            Result += Arguments[ArgumentIndex].ToString();
            // Close counts from the character after the opening brace. For "{12}" at Index 0 it is
            // 2, so Index becomes 3, the closing brace, and the loop steps past it.
            Index += Close + 1;
            continue;
        }
        Result.AppendChar(Text[Index]);
    }
    return FromString(MoveTemp(Result));
}

// An empty text runs no iteration and so gives true.
bool FText::IsEmptyOrWhitespace() const
{
    for (const TCHAR Char : Source)
    {
        if (!FChar::IsWhitespace(Char))
        {
            return false;
        }
    }
    return true;
}

void PrintTo(const FText& Text, std::ostream* Stream)
{
    PrintTo(Text.ToString(), Stream);
}
