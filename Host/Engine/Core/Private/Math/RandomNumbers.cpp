#include "Math/UnrealMathUtility.h"

#include <atomic>

// Two process-wide streams: SplitMix64 for Rand and its kin, a 32-bit linear congruential generator for SRand so
// that its whole state fits the int32 that GetRandSeed hands out. Both are lock-free and safe from any thread;
// a sequence is reproducible only while one thread draws from it.
namespace
{
constexpr uint64 InitialRandState = 1;

std::atomic<uint64> GRandState{InitialRandState};
std::atomic<uint32> GSRandSeed{0};

uint64 NextRandBits()
{
    uint64 Z = GRandState.fetch_add(0x9e3779b97f4a7c15ULL, std::memory_order_relaxed) + 0x9e3779b97f4a7c15ULL;
    Z = (Z ^ (Z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    Z = (Z ^ (Z >> 27)) * 0x94d049bb133111ebULL;
    return Z ^ (Z >> 31);
}

// Uniform in [0, Range) for Range > 0, without the bias of a remainder.
uint64 NextBelow(uint64 Range)
{
    return uint64((unsigned __int128)NextRandBits() * Range >> 64);
}
} // namespace

void FMath::RandInit(int32 Seed)
{
    GRandState.store(uint64(uint32(Seed)), std::memory_order_relaxed);
}

int32 FMath::Rand()
{
    return int32(NextRandBits() >> 33);
}

float FMath::FRand()
{
    return float(NextRandBits() >> 40) * (1.f / 16777216.f);
}

bool FMath::RandBool()
{
    return (NextRandBits() >> 63) != 0;
}

int32 FMath::RandHelper(int32 A)
{
    return A > 0 ? int32(NextBelow(uint64(A))) : 0;
}

int64 FMath::RandHelper64(int64 A)
{
    return A > 0 ? int64(NextBelow(uint64(A))) : 0;
}

int32 FMath::RandRange(int32 Min, int32 Max)
{
    return Max <= Min ? Min : int32(int64(Min) + int64(NextBelow(uint64(int64(Max) - int64(Min)) + 1)));
}

int64 FMath::RandRange(int64 Min, int64 Max)
{
    if (Max <= Min)
    {
        return Min;
    }
    const uint64 Range = uint64(Max) - uint64(Min) + 1;
    // The whole int64 range wraps Range to 0: every bit pattern is then a valid draw.
    return Range == 0 ? int64(NextRandBits()) : int64(uint64(Min) + NextBelow(Range));
}

float FMath::RandRange(float Min, float Max)
{
    return Min + (Max - Min) * FRand();
}

double FMath::RandRange(double Min, double Max)
{
    return Min + (Max - Min) * (double(NextRandBits() >> 11) * (1.0 / 9007199254740992.0));
}

void FMath::SRandInit(int32 Seed)
{
    GSRandSeed.store(uint32(Seed), std::memory_order_relaxed);
}

int32 FMath::GetRandSeed()
{
    return int32(GSRandSeed.load(std::memory_order_relaxed));
}

float FMath::SRand()
{
    uint32 Seed = GSRandSeed.load(std::memory_order_relaxed);
    uint32 Next;
    do
    {
        Next = Seed * 1664525u + 1013904223u;
    } while (!GSRandSeed.compare_exchange_weak(Seed, Next, std::memory_order_relaxed));
    return float(Next >> 8) * (1.f / 16777216.f);
}
