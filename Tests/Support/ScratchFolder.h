#pragma once

// A fresh folder of its own in the system's temporary folder, removed with everything in it when the object goes,
// so a test that fails half way leaves nothing behind either.

#include <cstdlib>
#include <filesystem>
#include <string>

class FScratchFolder
{
public:
    explicit FScratchFolder(const std::string& Prefix)
    {
        std::string Template = (std::filesystem::temp_directory_path() / (Prefix + "-XXXXXX")).string();
        if (mkdtemp(Template.data()) != nullptr)
        {
            Root = Template;
        }
    }

    ~FScratchFolder()
    {
        if (!Root.empty())
        {
            std::error_code Ignored;
            std::filesystem::remove_all(Root, Ignored);
        }
    }

    FScratchFolder(const FScratchFolder&) = delete;
    FScratchFolder& operator=(const FScratchFolder&) = delete;

    // Empty when the folder could not be made.
    const std::string& Path() const
    {
        return Root;
    }

    std::string operator/(const std::string& Relative) const
    {
        return Root + "/" + Relative;
    }

private:
    std::string Root;
};
