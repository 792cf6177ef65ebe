/*
 * Converts colours between 8-bit channels and linear floats, defines the named colours and formats
 * both types as text. Building an FLinearColor from an FColor decodes red, green and blue through
 * the sRGB curve; ToFColor clamps, encodes them if asked and rounds to bytes. Alpha is only scaled
 * by 255 and does not go through the curve.
 */
#include "Math/Color.h"

#include "Math/UnrealMathUtility.h"

namespace
{
// A straight line near black and a power curve above it: channel 10 (0.0392) gives about 0.0030,
// channel 128 (0.502) about 0.216.
float SRGBToLinear(uint8 Channel)
{
    const float C = float(Channel) / 255.f;
    return C <= 0.04045f ? C / 12.92f : FMath::Pow((C + 0.055f) / 1.055f, 2.4f);
}

// The inverse of SRGBToLinear; its threshold is the other one divided by 12.92.
float LinearToSRGB(float C)
{
    return C <= 0.0031308f ? C * 12.92f : 1.055f * FMath::Pow(C, 1.f / 2.4f) - 0.055f;
}

// Needs a value from 0 to 1, since the result must fit a byte. Rounding turns 0.999 (254.7) into
// 255, where cutting off would give 254.
uint8 QuantizeChannel(float C)
{
    return uint8(FMath::RoundToInt32(C * 255.f));
}
} // namespace

const FColor FColor::White(255, 255, 255);
const FColor FColor::Black(0, 0, 0);
const FColor FColor::Transparent(0, 0, 0, 0);
const FColor FColor::Red(255, 0, 0);
const FColor FColor::Green(0, 255, 0);
const FColor FColor::Blue(0, 0, 255);
const FColor FColor::Yellow(255, 255, 0);
const FColor FColor::Cyan(0, 255, 255);
const FColor FColor::Magenta(255, 0, 255);
const FColor FColor::Orange(243, 156, 18);
const FColor FColor::Purple(169, 7, 228);
const FColor FColor::Turquoise(26, 188, 156);
const FColor FColor::Silver(189, 195, 199);
const FColor FColor::Emerald(46, 204, 113);

const FLinearColor FLinearColor::White(1.f, 1.f, 1.f);
const FLinearColor FLinearColor::Gray(0.5f, 0.5f, 0.5f);
const FLinearColor FLinearColor::Black(0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Transparent(0.f, 0.f, 0.f, 0.f);
const FLinearColor FLinearColor::Red(1.f, 0.f, 0.f);
const FLinearColor FLinearColor::Green(0.f, 1.f, 0.f);
const FLinearColor FLinearColor::Blue(0.f, 0.f, 1.f);
const FLinearColor FLinearColor::Yellow(1.f, 1.f, 0.f);

// Skips the sRGB curve, so channel 128 becomes 0.502 rather than 0.216.
FLinearColor FColor::ReinterpretAsLinear() const
{
    return FLinearColor(float(R) / 255.f, float(G) / 255.f, float(B) / 255.f, float(A) / 255.f);
}

FLinearColor::FLinearColor(const FColor& Color)
    : R(SRGBToLinear(Color.R)), G(SRGBToLinear(Color.G)), B(SRGBToLinear(Color.B)), A(float(Color.A) / 255.f)
{
}

FColor FLinearColor::ToFColor(bool bSRGB) const
{
    const FLinearColor Clamped = GetClamped();
    // With bSRGB, a linear 0.5 is encoded as about 0.735 and stored as 188.
    const auto Encode = [bSRGB](float C) { return QuantizeChannel(bSRGB ? LinearToSRGB(C) : C); };
    return FColor(Encode(Clamped.R), Encode(Clamped.G), Encode(Clamped.B), QuantizeChannel(Clamped.A));
}

// Each channel, alpha included, may differ by up to Tolerance itself. A NaN channel makes the
// result false.
bool FLinearColor::Equals(const FLinearColor& C, float Tolerance) const
{
    return FMath::Abs(R - C.R) <= Tolerance && FMath::Abs(G - C.G) <= Tolerance && FMath::Abs(B - C.B) <= Tolerance &&
           FMath::Abs(A - C.A) <= Tolerance;
}

FLinearColor FLinearColor::GetClamped(float InMin, float InMax) const
{
    return FLinearColor(FMath::Clamp(R, InMin, InMax), FMath::Clamp(G, InMin, InMax), FMath::Clamp(B, InMin, InMax),
                        FMath::Clamp(A, InMin, InMax));
}

FString FColor::ToString() const
{
    return FString::Printf(TEXT("(R=%i,G=%i,B=%i,A=%i)"), R, G, B, A);
}

FString FLinearColor::ToString() const
{
    return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A);
}
