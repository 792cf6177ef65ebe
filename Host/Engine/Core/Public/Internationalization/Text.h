#pragma once

// FText: text meant for people. This host does no translation, so a text is its source string plus the
// namespace and key it was declared with; NSLOCTEXT and LOCTEXT make one from a literal.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/NameTypes.h"

#include <iosfwd>

class FText
{
public:
    FText() = default;

    static const FText& GetEmpty();
    static FText FromString(const FString& String);
    static FText FromString(FString&& String);
    static FText FromName(FName Name);
    // Text that no culture would translate, such as numbers or names typed by the user.
    static FText AsCultureInvariant(const FString& String);
    static FText AsCultureInvariant(FString&& String);
    static FText AsLocalizable_Advanced(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* String);

    // "{0}", "{1}", ... in the pattern become the arguments' text; other braces stay as written.
    template <typename... ArgTypes>
    static FText Format(const FText& Pattern, const ArgTypes&... Args)
    {
        const TArray<FText> Arguments = {FText(Args)...};
        return FormatOrdered(Pattern, Arguments);
    }

    static FText FormatOrdered(const FText& Pattern, const TArray<FText>& Arguments);

    const FString& ToString() const
    {
        return Source;
    }

    bool IsEmpty() const
    {
        return Source.IsEmpty();
    }

    bool IsEmptyOrWhitespace() const;

    bool IsCultureInvariant() const
    {
        return bCultureInvariant;
    }

    const FString& GetNamespace() const
    {
        return Namespace;
    }

    const FString& GetKey() const
    {
        return Key;
    }

    bool EqualTo(const FText& Other) const
    {
        return Source.Equals(Other.Source, ESearchCase::CaseSensitive);
    }

    bool EqualToCaseIgnored(const FText& Other) const
    {
        return Source.Equals(Other.Source, ESearchCase::IgnoreCase);
    }

private:
    FString Source;
    FString Namespace;
    FString Key;
    bool bCultureInvariant = false;
};

void PrintTo(const FText& Text, std::ostream* Stream);

#define NSLOCTEXT(InNamespace, InKey, InTextLiteral) FText::AsLocalizable_Advanced(TEXT(InNamespace), TEXT(InKey), TEXT(InTextLiteral))
#define LOCTEXT(InKey, InTextLiteral) NSLOCTEXT(LOCTEXT_NAMESPACE, InKey, InTextLiteral)
#define INVTEXT(InTextLiteral) FText::AsCultureInvariant(FString(TEXT(InTextLiteral)))
