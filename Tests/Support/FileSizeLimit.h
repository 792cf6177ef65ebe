#pragma once

// A full disk for the length of one scope: files cannot grow beyond Bytes, and a write past it fails with EFBIG
// instead of killing the process. The limit and the signal's handling are restored when the scope ends, so the
// other tests of the same program are not hurt, also when an assertion leaves the test early.

#include <sys/resource.h>

#include <csignal>

class FFileSizeLimit
{
public:
    explicit FFileSizeLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Previous);
        PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit Limited{Bytes, Previous.rlim_max};
        setrlimit(RLIMIT_FSIZE, &Limited);
    }

    ~FFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &Previous);
        std::signal(SIGXFSZ, PreviousHandler);
    }

    FFileSizeLimit(const FFileSizeLimit&) = delete;
    FFileSizeLimit& operator=(const FFileSizeLimit&) = delete;

private:
    rlimit Previous{};
    void (*PreviousHandler)(int) = SIG_DFL;
};
