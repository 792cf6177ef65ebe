// The file utilities against the usual command-line tools on the same files, in one run: MD5 against md5sum, AES
// against openssl enc in the same mode (AES-256-ECB, no padding), base64 against coreutils base64.

#include "BenchmarkScratch.h"
#include "FileFunctionsFTPClient.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
    constexpr int64 MD5FileSize = int64(1) << 30;
    // A multiple of the 16-byte AES block, which openssl needs when padding is off.
    constexpr int64 AESFileSize = int64(256) << 20;
    constexpr int64 Base64FileSize = int64(64) << 20;
    // 32 characters, each serving as one key byte.
    const FString Key = TEXT("0123456789abcdef0123456789abcdef");
    // The same key in hexadecimal, as openssl takes it: '0' is 30 and 'a' is 61. Change both
    // together, or the two sides encrypt under different keys.
    constexpr const char* KeyHex = "3031323334353637383961626364656630313233343536373839616263646566";
    constexpr auto Absolute = EFileFunctionsFTPClientDirectoryType::E_ad;

    using QuaylinkBenchmark::Scratch;

    // Bytes that do not repeat within a block, written once and reused by every benchmark of that size.
    std::string DataFile(int64 Size)
    {
        // The name carries the size in MiB, so 1 << 30 gives data1024MiB.bin. Two sizes with the
        // same whole number of MiB would share a file. Callers ask for the path before their timed
        // loop, which keeps the writing out of the results.
        const std::string Path = Scratch() + "/data" + std::to_string(Size >> 20) + "MiB.bin";
        if (!std::filesystem::exists(Path))
        {
            QuaylinkBenchmark::WritePattern(Path, Size, 0);
        }
        return Path;
    }

    // Runs the command through the shell and waits for it, so the peer's time includes starting
    // its processes. An exit status other than zero marks the benchmark as failed.
    void RunPeer(benchmark::State& State, const std::string& Command)
    {
        if (std::system(Command.c_str()) != 0)
        {
            State.SkipWithError(("failed: " + Command).c_str());
        }
    }

    void BM_MD5_Quaylink(benchmark::State& State)
    {
        const FString Path = FString::FromUtf8(DataFile(MD5FileSize));
        for (auto _ : State)
        {
            bool bSuccess = false;
            FString Digest;
            UFileFunctionsFTPClient::getMD5FromFile(Absolute, Path, bSuccess, Digest);
            if (!bSuccess)
            {
                State.SkipWithError("getMD5FromFile failed");
            }
        }
        // Turns the time into a throughput: three iterations of 1 GiB count as 3 GiB.
        State.SetBytesProcessed(State.iterations() * MD5FileSize);
    }

    void BM_MD5_md5sum(benchmark::State& State)
    {
        const std::string Path = DataFile(MD5FileSize);
        for (auto _ : State)
        {
            RunPeer(State, "md5sum " + Path + " > /dev/null");
        }
        State.SetBytesProcessed(State.iterations() * MD5FileSize);
    }

    void BM_AES_Quaylink(benchmark::State& State)
    {
        const FString Path = FString::FromUtf8(DataFile(AESFileSize));
        for (auto _ : State)
        {
            if (!UFileFunctionsFTPClient::encryptFileWithAES(Absolute, Path, TEXT("sealed-quaylink.bin"), Key, false))
            {
                State.SkipWithError("encryptFileWithAES failed");
            }
        }
        State.SetBytesProcessed(State.iterations() * AESFileSize);
    }

    void BM_AES_openssl(benchmark::State& State)
    {
        const std::string Path = DataFile(AESFileSize);
        for (auto _ : State)
        {
            // Without padding the output is exactly as long as the input. Every iteration writes
            // over the same file.
            RunPeer(State, std::string("openssl enc -aes-256-ecb -nopad -K ") + KeyHex + " -in " + Path + " -out " +
                               Scratch() + "/sealed-openssl.bin");
        }
        State.SetBytesProcessed(State.iterations() * AESFileSize);
    }

    // The same work with the output flushed to disk, as encryptFileWithAES does before putting it in place.
    void BM_AES_openssl_sync(benchmark::State& State)
    {
        const std::string Path = DataFile(AESFileSize);
        const std::string Output = Scratch() + "/sealed-openssl.bin";
        for (auto _ : State)
        {
            // The && starts sync only after openssl has succeeded, and makes the command fail if
            // either of them does. Given a file name, sync flushes that file.
            RunPeer(State, std::string("openssl enc -aes-256-ecb -nopad -K ") + KeyHex + " -in " + Path + " -out " +
                               Output + " && sync " + Output);
        }
        State.SetBytesProcessed(State.iterations() * AESFileSize);
    }

    void BM_Base64Encode_Quaylink(benchmark::State& State)
    {
        const FString Path = FString::FromUtf8(DataFile(Base64FileSize));
        for (auto _ : State)
        {
            bool bSuccess = false;
            FString Encoded;
            FString Name;
            UFileFunctionsFTPClient::fileToBase64String(Absolute, Path, bSuccess, Encoded, Name);
            // Uses the result so that the compiler cannot drop the work that made it.
            benchmark::DoNotOptimize(Encoded.Len());
        }
        // Counts the raw bytes read, not the text, which is a third longer: 67,108,864 bytes
        // become 89,478,488 characters.
        State.SetBytesProcessed(State.iterations() * Base64FileSize);
    }

    void BM_Base64Encode_base64(benchmark::State& State)
    {
        const std::string Path = DataFile(Base64FileSize);
        for (auto _ : State)
        {
            // With -w 0 the text is one unbroken line; by default base64 would wrap it.
            RunPeer(State, "base64 -w 0 " + Path + " > /dev/null");
        }
        State.SetBytesProcessed(State.iterations() * Base64FileSize);
    }

    // The text kept whole in memory (a tmpfs file), as fileToBase64String must hand it back.
    void BM_Base64Encode_base64_tmpfs(benchmark::State& State)
    {
        const std::string Path = DataFile(Base64FileSize);
        // Borrows the unique last part of the scratch folder's name, so runs side by side do not
        // write to the same file.
        const std::string Output = "/dev/shm/" + std::filesystem::path(Scratch()).filename().string() + ".b64";
        for (auto _ : State)
        {
            RunPeer(State, "base64 -w 0 " + Path + " > " + Output);
            State.PauseTiming();
            // This file lies outside the scratch folder and takes up memory, so it is removed each
            // time. The pause keeps the removal out of the result, and the next iteration starts
            // with a new file.
            std::filesystem::remove(Output);
            State.ResumeTiming();
        }
        State.SetBytesProcessed(State.iterations() * Base64FileSize);
    }

    // Both decoding benchmarks share this text, made once by coreutils, so the input does not
    // depend on Quaylink's own encoder.
    std::string EncodedFile()
    {
        const std::string Path = Scratch() + "/encoded.b64";
        if (!std::filesystem::exists(Path))
        {
            std::system(("base64 -w 0 " + DataFile(Base64FileSize) + " > " + Path).c_str());
        }
        return Path;
    }

    // Decoding starts from the text in memory, the peer from the text's file.
    void BM_Base64Decode_Quaylink(benchmark::State& State)
    {
        std::ifstream File(EncodedFile(), std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them the line would
        // declare a function.
        const std::string Text((std::istreambuf_iterator<char>(File)), std::istreambuf_iterator<char>());
        // Reading and converting the text happen before the loop, so only the decoding is timed.
        const FString Encoded = FString::FromUtf8(Text);
        for (auto _ : State)
        {
            bool bSuccess = false;
            const TArray<uint8> Bytes = UFileFunctionsFTPClient::base64StringToBytes(Encoded, bSuccess);
            if (!bSuccess)
            {
                State.SkipWithError("base64StringToBytes failed");
            }
            benchmark::DoNotOptimize(Bytes.Num());
        }
        // Counts the decoded bytes, as the encoding benchmarks do, so the rates can be compared in
        // both directions.
        State.SetBytesProcessed(State.iterations() * Base64FileSize);
    }

    void BM_Base64Decode_base64(benchmark::State& State)
    {
        const std::string Path = EncodedFile();
        for (auto _ : State)
        {
            RunPeer(State, "base64 -d " + Path + " > /dev/null");
        }
        State.SetBytesProcessed(State.iterations() * Base64FileSize);
    }
}

// Real time is needed because the peers work in child processes, whose CPU time the benchmark's
// own clock does not count. Fixed iteration counts give both sides of a comparison the same amount
// of work.
BENCHMARK(BM_MD5_Quaylink)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MD5_md5sum)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_AES_Quaylink)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_AES_openssl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_AES_openssl_sync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Base64Encode_Quaylink)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Base64Encode_base64)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Base64Encode_base64_tmpfs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Base64Decode_Quaylink)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Base64Decode_base64)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
