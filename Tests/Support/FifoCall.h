#pragma once

// Calls that are given a FIFO, run so that one which waits on the FIFO fails its test instead of hanging the suite.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

inline bool MakeFifo(const std::string& Path)
{
    return mkfifo(Path.c_str(), 0666) == 0;
}

// True when Call returned on its own, without anybody at the FIFO's other end. When it waits longer than any open
// of a file takes, the other end is opened (for reading and writing, which releases an open waiting for either),
// drained and closed, so that the call ends and the caller's test can fail.
inline bool ReturnsWithoutTheFifosOtherEnd(const std::string& Fifo, const std::function<void()>& Call)
{
    std::packaged_task<void()> Task(Call);
    std::future<void> Done = Task.get_future();
    std::thread Runner(std::move(Task));
    const bool bReturned = Done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!bReturned)
    {
        // A write released this way may meet a closed FIFO: it must fail, not end the test process.
        struct sigaction Ignore = {};
        struct sigaction Previous = {};
        Ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &Ignore, &Previous);
        const int OtherEnd = open(Fifo.c_str(), O_RDWR | O_NONBLOCK);
        char Drain[4096];
        for (int Round = 0; Round < 20 && Done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready;
             ++Round)
        {
            while (OtherEnd >= 0 && read(OtherEnd, Drain, sizeof(Drain)) > 0)
            {
            }
        }
        if (OtherEnd >= 0)
        {
            close(OtherEnd);
        }
        Done.wait();
        sigaction(SIGPIPE, &Previous, nullptr);
    }
    Runner.join();
    return bReturned;
}
