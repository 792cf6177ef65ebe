/*
 * Gives each test a uniquely named folder under the system's temporary directory and deletes it
 * after the test. The helpers take paths relative to that folder, and all of them resolve through
 * Native.
 */
#pragma once

// A fresh folder on the real file system for each test, removed with everything in it afterwards.

#include "CoreMinimal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class FTempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable string.
        std::string Template = (std::filesystem::temp_directory_path() / "kestrova-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        Root = Template;
    }

    void TearDown() override
    {
        std::error_code Ignored;
        std::filesystem::remove_all(Root, Ignored);
    }

    std::string Native(std::string_view Relative = {}) const
    {
        // An empty name means the folder itself; "a/b" gives Root + "/a/b".
        return Relative.empty() ? Root : Root + "/" + std::string(Relative);
    }

    FString Path(std::string_view Relative = {}) const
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
        // A file that cannot be opened reads as an empty string; use Exists to tell the two apart.
        return std::string(std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>());
    }

    bool Exists(std::string_view Relative) const
    {
        std::error_code Ignored;
        // symlink_status does not follow links, so a dangling link still counts as existing.
        return std::filesystem::exists(std::filesystem::symlink_status(Native(Relative), Ignored));
    }

    std::string Root;
};

// FString's == ignores case; paths and texts here must match exactly.
inline std::string Utf8(const FString& Text)
{
    return Text.ToUtf8();
}
