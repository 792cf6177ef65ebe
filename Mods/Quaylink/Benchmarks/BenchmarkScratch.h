#pragma once

#include "CoreMinimal.h"

#include <filesystem>
#include <string>

namespace QuaylinkBenchmark
{
    // One scratch folder for the whole run, removed when the program ends.
    const std::string& Scratch();

    // Size bytes of a pattern that does not repeat within a block; Seed picks the pattern.
    void WritePattern(const std::filesystem::path& Path, int64 Size, uint64 Seed);
}
