// Loading a text file as lines, and loading it and saving the lines again, side by side with a std::getline loop
// into a vector of std::string (and writing those lines back), on 100 MiB of ASCII in lines of 80 characters.
// Each measurement runs in a child process of its own, so that PeakRSS_MB is the peak resident memory of that one
// operation. The host's save makes its file durable before it replaces the old one; the peer's save is measured
// both without and with an fsync of what it wrote.
//
//   build/release/Binaries/CoreBenchmarks --benchmark_filter=TextFile --benchmark_repetitions=7
//       --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true

#include "Misc/FileHelper.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace
{
    constexpr int64 TextFileSize = int64(100) << 20;
    constexpr int32 LineLength = 80;

    // The text file and the file saved from it, in a folder beside the program (so the large files stay in the
    // build tree) that goes with them when the program ends.
    struct FTextFiles
    {
        FTextFiles()
        {
            std::string Template =
                (std::filesystem::canonical("/proc/self/exe").parent_path() / "text-bench-XXXXXX").string();
            if (mkdtemp(Template.data()) == nullptr)
            {
                std::abort();
            }
            Folder = Template;
            Lines = Folder + "/lines.txt";
            Saved = Folder + "/saved.txt";
            std::string Line;
            for (int32 Index = 0; Index < LineLength; ++Index)
            {
                Line += char('!' + Index % 90);
            }
            Line += '\n';
            std::ofstream File(Lines, std::ios::binary);
            for (int64 Written = 0; Written < TextFileSize; Written += int64(Line.size()))
            {
                File << Line;
            }
        }

        ~FTextFiles()
        {
            std::error_code Ignored;
            std::filesystem::remove_all(Folder, Ignored);
        }

        std::string Folder;
        std::string Lines;
        std::string Saved;
    };

    const FTextFiles& Files()
    {
        static const FTextFiles Made;
        return Made;
    }

    // Times Operation in a fresh child process and reads the child's peak resident memory. The child ends with
    // _exit, so what an operation leaves behind is never freed and freeing it is not counted for either side.
    void MeasureInChild(benchmark::State& State, const std::function<bool()>& Operation)
    {
        Files();
        for (auto _ : State)
        {
            int Pipe[2];
            if (pipe(Pipe) != 0)
            {
                State.SkipWithError("no pipe");
                break;
            }
            const pid_t Child = fork();
            if (Child == 0)
            {
                close(Pipe[0]);
                const auto Start = std::chrono::steady_clock::now();
                const bool bDone = Operation();
                const double Seconds =
                    bDone ? std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count() : -1.0;
                const bool bReported = write(Pipe[1], &Seconds, sizeof(Seconds)) == sizeof(Seconds);
                _exit(bReported ? 0 : 1);
            }
            close(Pipe[1]);
            double Seconds = -1.0;
            const bool bRead = Child > 0 && read(Pipe[0], &Seconds, sizeof(Seconds)) == sizeof(Seconds);
            close(Pipe[0]);
            int Status = 0;
            rusage Usage{};
            if (Child > 0)
            {
                wait4(Child, &Status, 0, &Usage);
            }
            if (!bRead || Seconds < 0.0)
            {
                State.SkipWithError("the operation failed");
                break;
            }
            State.SetIterationTime(Seconds);
            State.counters["PeakRSS_MB"] = double(Usage.ru_maxrss) / 1024.0;
        }
        State.SetBytesProcessed(State.iterations() * TextFileSize);
    }

    bool LoadHost(TArray<FString>& Lines)
    {
        return FFileHelper::LoadFileToStringArray(Lines, *FString::FromUtf8(Files().Lines));
    }

    bool LoadGetline(std::vector<std::string>& Lines)
    {
        std::ifstream File(Files().Lines, std::ios::binary);
        std::string Line;
        while (std::getline(File, Line))
        {
            Lines.push_back(Line);
        }
        return !Lines.empty();
    }

    bool SaveStream(const std::vector<std::string>& Lines, bool bSync)
    {
        {
            std::ofstream File(Files().Saved, std::ios::binary | std::ios::trunc);
            for (const std::string& Line : Lines)
            {
                File << Line << '\n';
            }
            if (!File.flush())
            {
                return false;
            }
        }
        if (!bSync)
        {
            return true;
        }
        const int Fd = open(Files().Saved.c_str(), O_WRONLY | O_CLOEXEC);
        const bool bSynced = Fd >= 0 && fsync(Fd) == 0;
        if (Fd >= 0)
        {
            close(Fd);
        }
        return bSynced;
    }

    void BM_TextFileLoad_Host(benchmark::State& State)
    {
        MeasureInChild(State, [] { return LoadHost(*new TArray<FString>()); });
    }

    void BM_TextFileLoad_getline(benchmark::State& State)
    {
        MeasureInChild(State, [] { return LoadGetline(*new std::vector<std::string>()); });
    }

    void BM_TextFileLoadSave_Host(benchmark::State& State)
    {
        MeasureInChild(State, [] {
            auto* Lines = new TArray<FString>();
            return LoadHost(*Lines) && FFileHelper::SaveStringArrayToFile(*Lines, *FString::FromUtf8(Files().Saved));
        });
    }

    void BM_TextFileLoadSave_getline(benchmark::State& State)
    {
        MeasureInChild(State, [] {
            auto* Lines = new std::vector<std::string>();
            return LoadGetline(*Lines) && SaveStream(*Lines, false);
        });
    }

    void BM_TextFileLoadSave_getline_fsync(benchmark::State& State)
    {
        MeasureInChild(State, [] {
            auto* Lines = new std::vector<std::string>();
            return LoadGetline(*Lines) && SaveStream(*Lines, true);
        });
    }
}

BENCHMARK(BM_TextFileLoad_Host)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_TextFileLoad_getline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_TextFileLoadSave_Host)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_TextFileLoadSave_getline)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_TextFileLoadSave_getline_fsync)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
