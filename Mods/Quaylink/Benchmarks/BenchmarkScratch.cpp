/*
 * Gives the benchmarks a temporary folder, made on the first call and shared afterwards, and fills
 * files with pseudo-random words that are the same for the same seed.
 */
#include "BenchmarkScratch.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <stdlib.h>

const std::string& QuaylinkBenchmark::Scratch()
{
    static const std::string Root = [] {
        std::string Template = (std::filesystem::temp_directory_path() / "quaylink-bench-XXXXXX").string();
        if (mkdtemp(Template.data()) == nullptr)
        {
            std::abort();
        }
        std::atexit([] { std::filesystem::remove_all(Scratch()); });
        return Template;
    }();
    return Root;
}

void QuaylinkBenchmark::WritePattern(const std::filesystem::path& Path, int64 Size, uint64 Seed)
{
    // 131,072 words of 8 bytes make a block of 1 MiB.
    std::vector<uint64> Chunk(1 << 17);
    // The shifts below can never leave zero, so the start must not be zero. The seeds in use, 0, 1
    // and 2, keep it so.
    uint64 State = 0x9E3779B97F4A7C15ull ^ Seed;
    std::ofstream File(Path, std::ios::binary);
    for (int64 Written = 0; Written < Size; Written += int64(Chunk.size() * sizeof(uint64)))
    {
        for (uint64& Word : Chunk)
        {
            State ^= State << 13;
            State ^= State >> 7;
            State ^= State << 17;
            Word = State;
        }
        // The last block is cut to what remains: 1.5 MiB is written as 1 MiB and then 0.5 MiB.
        File.write(reinterpret_cast<const char*>(Chunk.data()),
                   std::streamsize(std::min<int64>(Size - Written, int64(Chunk.size() * sizeof(uint64)))));
    }
}
