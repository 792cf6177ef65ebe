#pragma once

// A fresh folder on the real file system for each file-function test, which is also the project directory, and
// the log captured.

#include "CoreMinimal.h"
#include "FileFunctionsFTPClient.h"
#include "FileSizeLimit.h"
#include "Logging/LogSink.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

class FFileFunctionsTest : public ::testing::Test
{
protected:
    static constexpr EFileFunctionsFTPClientDirectoryType Absolute = EFileFunctionsFTPClientDirectoryType::E_ad;
    static constexpr EFileFunctionsFTPClientDirectoryType Project = EFileFunctionsFTPClientDirectoryType::E_gd;

    void SetUp() override
    {
        std::string Template = (std::filesystem::temp_directory_path() / "quaylink-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        Root = Template;
        FPaths::SetProjectDir(FString::FromUtf8(Root));
    }

    void TearDown() override
    {
        FPaths::SetProjectDir(FString());
        std::error_code Ignored;
        std::filesystem::remove_all(Root, Ignored);
    }

    std::string Native(std::string_view Relative) const
    {
        return Root + "/" + std::string(Relative);
    }

    FString Path(std::string_view Relative) const
    {
        return FString::FromUtf8(Native(Relative));
    }

    void Write(std::string_view Relative, std::string_view Bytes) const
    {
        const std::filesystem::path Target = Native(Relative);
        std::filesystem::create_directories(Target.parent_path());
        std::ofstream(Target, std::ios::binary) << Bytes;
    }

    std::string Read(std::string_view Relative) const
    {
        std::ifstream File(Native(Relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
    }

    bool Exists(std::string_view Relative) const
    {
        return std::filesystem::exists(Native(Relative));
    }

    // What the folder holds directly, by name: shows that no temporary file was left behind.
    std::vector<std::string> Entries(std::string_view Relative = {}) const
    {
        std::vector<std::string> Names;
        for (const auto& Entry : std::filesystem::directory_iterator(Relative.empty() ? Root : Native(Relative)))
        {
            Names.push_back(Entry.path().filename().string());
        }
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    std::string Root;
    FLogCapture Log;
};

// Bytes with every value, so a lost or shifted byte shows.
inline std::string PatternBytes(size_t Count)
{
    std::string Bytes(Count, '\0');
    for (size_t Index = 0; Index < Count; ++Index)
    {
        Bytes[Index] = char((Index * 7 + Index / 251) & 0xFF);
    }
    return Bytes;
}

// FString's == ignores case; texts here must match exactly.
inline std::string Utf8(const FString& Text)
{
    return Text.ToUtf8();
}
