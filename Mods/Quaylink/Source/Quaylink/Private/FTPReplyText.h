#pragma once

#include "CoreMinimal.h"

// Reading the text of FTP replies and checking the lines sent.
struct FFTPReplyText
{
    // A number as replies and listings write one: an optional sign, digits and at most one decimal point, not
    // empty. OutValue is its integer part; false when the text is no such number or the value does not fit.
    static bool ParseNumber(const FString& Text, int64& OutValue);

    // The integer before the first space of the reply; 0 when there is no space, the text is no number or it does
    // not fit in 32 bits.
    static int32 CodeOf(const FString& Reply);

    // Whether the reply's code lies within Min and Max, inclusive. False for an empty reply, one without a space
    // or one shorter than four characters.
    static bool IsPositive(const FString& Reply, int32 Min, int32 Max);

    // The port of an EPSV reply, "(|||port|)", or of a PASV reply, "(h1,h2,h3,h4,p1,p2)" with every part a byte;
    // false unless the reply has that form and the port lies within 1 to 65535. The host of a PASV reply is not
    // read: data connections go to the server of the command connection.
    static bool ParseExtendedPassivePort(const FString& Reply, int32& OutPort);
    static bool ParsePassivePort(const FString& Reply, int32& OutPort);

    // Lines at CRLF, CR or LF, empty lines dropped.
    static TArray<FString> SplitLines(const FString& Text);

    // Whether a command line may go onto the control connection: a CR, LF or NUL inside it would end the line
    // early and let the rest be read as another command.
    static bool IsSafeCommandText(const FString& Text);

    // The line as the log shows it: a PASS command, in any letter case, with its password hidden.
    static FString MaskedForLog(const FString& Line);
};
