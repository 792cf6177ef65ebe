// The recursive listing against find, the folder copy against cp -r, and loading text as lines, in one run.

#include "DrawerkitBPLibrary.h"
#include "HAL/PlatformProcess.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
    // The listing covers 100 * 1000 = 100000 empty files, the copy 20 * 500 = 10000 files of 4096
    // bytes.
    constexpr int32 ListedFolders = 100;
    constexpr int32 ListedFilesPerFolder = 1000;
    constexpr int32 CopiedFolders = 20;
    constexpr int32 CopiedFilesPerFolder = 500;

    // Removes the folder when the program ends. A handler registered while the path was made would run after
    // the path was destroyed, and leave the trees behind.
    struct FScratchFolder
    {
        ~FScratchFolder()
        {
            std::error_code Ignored;
            // The overload with an error code does not throw; an exception leaving a destructor
            // would end the program.
            std::filesystem::remove_all(Path, Ignored);
        }

        std::string Path;
    };

    // One scratch folder for the whole run.
    const std::string& Scratch()
    {
        static const FScratchFolder Folder = [] {
            std::string Template = (std::filesystem::temp_directory_path() / "drawerkit-bench-XXXXXX").string();
            // mkdtemp writes the final name over the X characters, so it needs the string's own
            // buffer. No benchmark can run without the folder, hence the abort.
            if (mkdtemp(Template.data()) == nullptr)
            {
                std::abort();
            }
            // Returned as a temporary, so it is built directly in the static. A named local might
            // be copied, and its destructor would delete the folder at once.
            return FScratchFolder{Template};
        }();
        return Folder.Path;
    }

    // A tree that exists is reused whatever the other arguments say, so a name must stand for one
    // shape. The library may call a benchmark function several times to settle its iterations, and
    // both listings share one tree.
    std::string MakeTree(const char* Name, int32 Folders, int32 FilesPerFolder, size_t FileSize)
    {
        const std::string Root = Scratch() + "/" + Name;
        if (std::filesystem::exists(Root))
        {
            return Root;
        }
        const std::string Content(FileSize, 'x');
        for (int32 Folder = 0; Folder < Folders; ++Folder)
        {
            const std::string Path = Root + "/folder" + std::to_string(Folder);
            std::filesystem::create_directories(Path);
            for (int32 File = 0; File < FilesPerFolder; ++File)
            {
                // The stream is a temporary that closes at the end of the statement, so each file
                // is complete before the next one starts.
                std::ofstream(Path + "/file" + std::to_string(File) + ".txt") << Content;
            }
        }
        return Root;
    }

    // Whole lines are written until the size is reached, so the file may run over by less than one
    // line. Binary mode keeps each line end as the two characters given.
    std::string MakeTextFile(int64 Megabytes)
    {
        const std::string Path = Scratch() + "/text" + std::to_string(Megabytes) + ".txt";
        if (!std::filesystem::exists(Path))
        {
            std::ofstream File(Path, std::ios::binary);
            const std::string Line = "The quick brown fox jumps over the lazy dog, line after line.\r\n";
            for (int64 Written = 0; Written < Megabytes << 20; Written += int64(Line.size()))
            {
                File << Line;
            }
        }
        return Path;
    }

    // The time includes starting the process. A tool that cannot start or returns anything but 0
    // marks the benchmark as failed, so no rate is reported for work not done.
    void RunTool(benchmark::State& State, const TArray<FString>& Arguments, const TCHAR* Tool)
    {
        int32 ReturnCode = -1;
        if (!FPlatformProcess::ExecProcessArguments(Tool, Arguments, &ReturnCode, nullptr) || ReturnCode != 0)
        {
            State.SkipWithError("the tool failed");
        }
    }

    void BM_ListRecursively_Drawerkit(benchmark::State& State)
    {
        const FString Root = FString::FromUtf8(MakeTree("listed", ListedFolders, ListedFilesPerFolder, 0));
        for (auto _ : State)
        {
            TArray<FString> Files;
            UDrawerkitBPLibrary::GetFilesRecursivelyInDirectory(Files, Root, FString(), false);
            // Keeps the compiler from treating the listing as unused.
            benchmark::DoNotOptimize(Files.Num());
        }
        State.SetItemsProcessed(State.iterations() * ListedFolders * ListedFilesPerFolder);
    }

    void BM_ListRecursively_find(benchmark::State& State)
    {
        const FString Root = FString::FromUtf8(MakeTree("listed", ListedFolders, ListedFilesPerFolder, 0));
        for (auto _ : State)
        {
            // Writing to /dev/null makes find form every path without the cost of a pipe or a
            // terminal.
            RunTool(State, {Root, TEXT("-type"), TEXT("f"), TEXT("-fprint"), TEXT("/dev/null")}, TEXT("find"));
        }
        State.SetItemsProcessed(State.iterations() * ListedFolders * ListedFilesPerFolder);
    }

    // Runs one copy per iteration from the same source tree; Copy is called with the source and a
    // target that does not exist yet.
    template <typename CopyType>
    void MeasureCopy(benchmark::State& State, CopyType Copy)
    {
        const std::string Source = MakeTree("copied", CopiedFolders, CopiedFilesPerFolder, 4096);
        const std::string Target = Scratch() + "/copy-target";
        for (auto _ : State)
        {
            Copy(FString::FromUtf8(Source), FString::FromUtf8(Target));
            State.PauseTiming();
            // Must happen before the next round: given an existing target, cp -r would put the
            // source folder inside it. The timer is paused, so the removal is not measured.
            std::filesystem::remove_all(Target);
            State.ResumeTiming();
        }
        State.SetItemsProcessed(State.iterations() * CopiedFolders * CopiedFilesPerFolder);
    }

    void BM_CopyFolder_Drawerkit(benchmark::State& State)
    {
        MeasureCopy(State, [&State](const FString& Source, const FString& Target) {
            if (!UDrawerkitBPLibrary::CopyDirectory(Source, Target, false))
            {
                State.SkipWithError("the copy failed");
            }
        });
    }

    void BM_CopyFolder_cp(benchmark::State& State)
    {
        MeasureCopy(State, [&State](const FString& Source, const FString& Target) {
            RunTool(State, {TEXT("-r"), Source, Target}, TEXT("cp"));
        });
    }

    void BM_LoadTextAsLines(benchmark::State& State)
    {
        const FString Path = FString::FromUtf8(MakeTextFile(State.range(0)));
        for (auto _ : State)
        {
            TArray<FString> Lines;
            UDrawerkitBPLibrary::LoadTextFileToStringArray(Lines, Path);
            benchmark::DoNotOptimize(Lines.Num());
        }
        State.SetBytesProcessed(State.iterations() * (State.range(0) << 20));
        // The fit takes the size in units of 1 << 20 bytes as N, the same number the file was made
        // from.
        State.SetComplexityN(State.range(0));
    }
}

// find and cp work in processes of their own, whose CPU time is not counted here, so the
// comparison has to use elapsed time.
BENCHMARK(BM_ListRecursively_Drawerkit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ListRecursively_find)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFolder_Drawerkit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFolder_cp)->Unit(benchmark::kMillisecond)->UseRealTime();
// The sizes double twice, which gives the linear fit three points; a load that grows faster than
// the file shows up as a poor fit.
BENCHMARK(BM_LoadTextAsLines)->Arg(25)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime()->Complexity(
    benchmark::oN);
