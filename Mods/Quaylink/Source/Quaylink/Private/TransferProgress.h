#pragma once

#include "CoreMinimal.h"

// The values of one progress report of a transfer: mebibytes left and moved, the whole percent moved (0 for an
// empty file) and the megabits (10^6 bits) moved since the report before.
struct FTransferProgress
{
    float megabyteLeft = 0.0f;
    float megabyteSent = 0.0f;
    int32 percent = 0;
    float speedInMegabit = 0.0f;

    // Moved of Size bytes, SinceReport of them since the report before. Nothing is left of a size below 1.
    static FTransferProgress Of(int64 Moved, int64 Size, int64 SinceReport);
    // Part of Whole in percent, truncated toward zero; 0 when Whole is below 1.
    static int32 PercentOf(int64 Part, int64 Whole);
    static float Mebibytes(int64 Bytes);
};
