/*
 * Exercises FText through the string it yields and the properties around it. The first test builds
 * texts from strings and names and compares them, the second builds them with the localization
 * macros, and the third fills numbered placeholders. LOCTEXT_NAMESPACE has to be defined before
 * the LOCTEXT call, and it is undefined at the end so that it does not leak into later code.
 */
#include "Internationalization/Text.h"

#include <gtest/gtest.h>

#define LOCTEXT_NAMESPACE "HostTextTests"

TEST(Host_Text, HoldsItsSourceString)
{
    const FText Text = FText::FromString(FString(TEXT("Zoop")));
    EXPECT_EQ(Text.ToString(), TEXT("Zoop"));
    EXPECT_FALSE(Text.IsEmpty());
    EXPECT_FALSE(Text.IsCultureInvariant());
    EXPECT_TRUE(FText().IsEmpty());
    EXPECT_TRUE(FText::GetEmpty().IsEmpty());
    EXPECT_TRUE(FText::FromString(FString(TEXT(" \t"))).IsEmptyOrWhitespace());
    EXPECT_FALSE(Text.IsEmptyOrWhitespace());
    EXPECT_EQ(FText::FromName(FName(TEXT("HostTextName"))).ToString(), TEXT("HostTextName"));
    EXPECT_TRUE(FText::AsCultureInvariant(FString(TEXT("42"))).IsCultureInvariant());
    EXPECT_TRUE(Text.EqualTo(FText::FromString(FString(TEXT("Zoop")))));
    EXPECT_FALSE(Text.EqualTo(FText::FromString(FString(TEXT("ZOOP")))));
    EXPECT_TRUE(Text.EqualToCaseIgnored(FText::FromString(FString(TEXT("ZOOP")))));
}

TEST(Host_Text, LocTextMacrosKeepNamespaceAndKey)
{
    const FText Named = NSLOCTEXT("Arcwright", "ModeName", "Zoop Mode");
    EXPECT_EQ(Named.ToString(), TEXT("Zoop Mode"));
    EXPECT_EQ(Named.GetNamespace(), TEXT("Arcwright"));
    EXPECT_EQ(Named.GetKey(), TEXT("ModeName"));

    const FText Local = LOCTEXT("Greeting", "Hello");
    EXPECT_EQ(Local.ToString(), TEXT("Hello"));
    // TEXT expands the macro to its literal, so the expected namespace is HostTextTests, which the
    // LOCTEXT call did not spell out.
    EXPECT_EQ(Local.GetNamespace(), TEXT(LOCTEXT_NAMESPACE));
    EXPECT_TRUE(INVTEXT("raw").IsCultureInvariant());
}

TEST(Host_Text, FormatFillsOrderedArguments)
{
    struct FCase
    {
        const TCHAR* Pattern;
        const TCHAR* Expected;
    };
    const FText First = FText::FromString(FString(TEXT("one")));
    const FText Second = FText::FromString(FString(TEXT("two")));
    // Arguments count from zero, so {1}{0}{1} gives two, one, two. With two arguments {2} has no
    // match and stays as written, as do named placeholders, an unclosed brace, a negative index
    // and empty braces.
    const FCase Cases[] = {
        {TEXT("{0} and {1}"), TEXT("one and two")},
        {TEXT("{1}{0}{1}"), TEXT("twoonetwo")},
        {TEXT("{2} stays"), TEXT("{2} stays")},
        {TEXT("{name} {x"), TEXT("{name} {x")},
        {TEXT("{-1}{}"), TEXT("{-1}{}")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(FText::Format(FText::FromString(FString(Case.Pattern)), First, Second).ToString().Equals(Case.Expected));
    }
}

#undef LOCTEXT_NAMESPACE
