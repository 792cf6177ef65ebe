/*
 * Turns the program's arguments into an FHostOptions, or into a message about the first one it
 * cannot accept. Parse walks the list once, gives each value to the helper for its kind and
 * collects the results in a local copy, which reaches the caller only when everything was
 * accepted. A repeated option replaces its earlier value, except for session settings, which add
 * up.
 */
#include "HostCommandLine.h"

namespace
{
    // Blanks around a name are trimmed and empty pieces dropped, so "A, ,B," gives A and B. Order
    // and repeats are kept.
    TArray<FName> ParseModuleList(const FString& InList)
    {
        TArray<FString> Pieces;
        InList.ParseIntoArray(Pieces, TEXT(","));
        TArray<FName> Names;
        for (const FString& Piece : Pieces)
        {
            const FString Name = Piece.TrimStartAndEnd();
            if (!Name.IsEmpty())
            {
                Names.Add(FName(*Name));
            }
        }
        return Names;
    }

    // The limit of nine digits rules out overflow: 999999999 is below the int32 maximum of
    // 2147483647. Leading zeros count towards it. OutTicks is written only on success.
    bool ParseTicks(const FString& InValue, int32& OutTicks)
    {
        // IsNumeric also takes signs and fractions; a tick count is digits only and fits an int32.
        if (InValue.IsEmpty() || InValue.Len() > 9)
        {
            return false;
        }
        int32 Ticks = 0;
        for (const TCHAR Character : InValue)
        {
            if (Character < '0' || Character > '9')
            {
                return false;
            }
            // For "60" the total goes from 0 to 6, then to 6 * 10 + 0 = 60.
            Ticks = Ticks * 10 + (Character - '0');
        }
        OutTicks = Ticks;
        return true;
    }

    bool ParseSessionSetting(const FString& InValue, TPair<FString, FVariant>& OutSetting)
    {
        FString Key;
        FString Text;
        // The split is at the first equals sign, so "A=B=C" has the value "B=C", which is then
        // refused as neither a number nor a truth value.
        if (!InValue.Split(TEXT("="), &Key, &Text))
        {
            return false;
        }
        Key = Key.TrimStartAndEnd();
        Text = Text.TrimStartAndEnd();
        const bool bTrue = Text.Equals(TEXT("true"), ESearchCase::IgnoreCase);
        if (Key.IsEmpty() || !(bTrue || Text.Equals(TEXT("false"), ESearchCase::IgnoreCase) || Text.IsNumeric()))
        {
            return false;
        }
        // A number is stored as a float and the words as a bool, so "1" becomes 1.0 and not true.
        OutSetting = {Key, Text.IsNumeric() ? FVariant(FCString::Atof(*Text)) : FVariant(bTrue)};
        return true;
    }
}

bool FHostCommandLine::Parse(const TArray<FString>& InArguments, const FString& InDefaultModules,
                             FHostOptions& OutOptions, FString& OutError)
{
    FHostOptions Options;
    Options.ModuleNames = ParseModuleList(InDefaultModules);
    for (int32 Index = 0; Index < InArguments.Num(); ++Index)
    {
        const FString& Argument = InArguments[Index];
        if (Argument == TEXT("--help"))
        {
            // Parsing goes on after the help flag, so a bad argument behind it is still an error.
            Options.bShowHelp = true;
            continue;
        }
        const bool bTakesValue = Argument == TEXT("--modules") || Argument == TEXT("--ticks") ||
                                 Argument == TEXT("--config") || Argument == TEXT("--session-setting");
        if (!bTakesValue)
        {
            OutError = FString::Printf(TEXT("unknown argument '%s'"), *Argument);
            return false;
        }
        // Checked before the index moves on, so the read of the value stays inside the array.
        if (Index + 1 == InArguments.Num())
        {
            OutError = FString::Printf(TEXT("%s needs a value"), *Argument);
            return false;
        }
        // Whatever follows is taken as the value, even if it looks like an option: "--config
        // --help" names a file called "--help". The increment keeps the loop from reading it
        // again.
        const FString& Value = InArguments[++Index];
        if (Argument == TEXT("--modules"))
        {
            // The given list replaces the default modules instead of adding to them.
            Options.ModuleNames = ParseModuleList(Value);
        }
        else if (Argument == TEXT("--config"))
        {
            Options.ConfigFile = Value;
        }
        else if (Argument == TEXT("--session-setting"))
        {
            TPair<FString, FVariant> Setting;
            if (!ParseSessionSetting(Value, Setting))
            {
                OutError = FString::Printf(
                    TEXT("--session-setting takes KEY=VALUE with a number, true or false, not '%s'"), *Value);
                return false;
            }
            Options.SessionSettings.Add(Setting);
        }
        else if (!ParseTicks(Value, Options.Ticks))
        {
            // Only --ticks gets this far, since the other three options that take a value have
            // their own branches.
            OutError = FString::Printf(TEXT("--ticks takes a whole number of ticks, not '%s'"), *Value);
            return false;
        }
    }
    // On the error paths above, OutOptions is left untouched.
    OutOptions = MoveTemp(Options);
    return true;
}

FString FHostCommandLine::GetUsage(const FString& InDefaultModules)
{
    // The default tick count is read from a fresh FHostOptions, so the help text follows that
    // default when it changes.
    return FString::Printf(
        TEXT("Usage: VelmoraGame [--modules A,B,C] [--ticks N] [--config FILE]\n"
             "                   [--session-setting KEY=VALUE]... [--help]\n"
             "  --modules          modules to load, in order (default: every mod module built: %s)\n"
             "  --ticks            ticks to run before shutting down (default: %d)\n"
             "  --config           the mods' configuration: a JSON object with a member per mod\n"
             "                     reference, e.g. {\"Arcwright\": {\"CurvedFoundationSnapFix\": false}}\n"
             "  --session-setting  a session option for the loader's session settings, a number or\n"
             "                     true/false, e.g. Tandemor.MinConnections=4; may be repeated\n"
             "  --help             show this text\n"),
        *InDefaultModules, FHostOptions().Ticks);
}
