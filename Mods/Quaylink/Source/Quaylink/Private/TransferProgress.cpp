/*
 * Turns byte counts into the figures of one progress report.
 */
#include "TransferProgress.h"

FTransferProgress FTransferProgress::Of(int64 Moved, int64 Size, int64 SinceReport)
{
    FTransferProgress Progress;
    Progress.megabyteLeft = Size < 1 ? 0.0f : Mebibytes(Size - Moved);
    Progress.megabyteSent = Mebibytes(Moved);
    Progress.percent = PercentOf(Moved, Size);
    // Eight bits per byte over 10^6: 2,500,000 bytes give 20 megabits.
    Progress.speedInMegabit = float(double(SinceReport) * 8e-6);
    return Progress;
}

int32 FTransferProgress::PercentOf(int64 Part, int64 Whole)
{
    return Whole < 1 ? 0 : int32(double(Part) / double(Whole) * 100.0);
}

float FTransferProgress::Mebibytes(int64 Bytes)
{
    // The factor is 2^-20, so 1,572,864 bytes give 1.5.
    return float(double(Bytes) * 9.5367431640625e-07);
}
