/*
 * Sends log records to stderr and to registered sinks, and aborts the process after a fatal one.
 * WriteLog and WriteFatalLog pack category, verbosity and message into a record for one
 * process-wide dispatcher, which writes the console line first and then calls the sinks in turn. A
 * single mutex guards the sink list and is held throughout delivery, so threads that log wait for
 * each other.
 */
#include "Logging/LogMacros.h"
#include "Logging/LogSink.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

DEFINE_LOG_CATEGORY(LogTemp);

namespace
{
    bool IsConsoleEnabledByEnvironment()
    {
        // Only the exact value "0" turns the console off; an unset variable leaves it on.
        const char* Setting = std::getenv("KESTROVA_LOG_CONSOLE");
        return !(Setting && std::strcmp(Setting, "0") == 0);
    }

    class FDispatcher
    {
    public:
        static FDispatcher& Get()
        {
            static FDispatcher Dispatcher;
            return Dispatcher;
        }

        void AddSink(ILogSink* Sink)
        {
            std::lock_guard Lock(Mutex);
            // A sink added twice is kept once, so one RemoveSink is enough. The dispatcher does
            // not own its sinks: each must be removed before it is destroyed.
            Sinks.AddUnique(Sink);
        }

        void RemoveSink(ILogSink* Sink)
        {
            // Waits for a delivery on another thread to end, so after the return no other thread
            // is still inside this sink.
            std::lock_guard Lock(Mutex);
            Sinks.Remove(Sink);
        }

        void Dispatch(const FLogRecord& Record, bool bForceConsole)
        {
            // The lock also orders the console lines of different threads.
            std::lock_guard Lock(Mutex);
            if (bForceConsole || bConsoleEnabled.load(std::memory_order_relaxed))
            {
                const std::string Line = FHostLog::FormatConsoleLine(Record).ToUtf8() + "\n";
                std::fwrite(Line.data(), 1, Line.size(), stderr);
            }
            // Other threads wait at the mutex, so this is true only when a sink has logged from
            // its own Receive. Such a record stops at the console, which keeps the sink from
            // calling itself without end.
            if (bInSink)
            {
                return;
            }
            bInSink = true;
            // Receive must not add or remove sinks, because this loop is walking the array.
            for (ILogSink* Sink : Sinks)
            {
                Sink->Receive(Record);
            }
            bInSink = false;
        }

        std::atomic<bool> bConsoleEnabled{IsConsoleEnabledByEnvironment()};

    private:
        // Recursive so that a sink which logs reaches the console instead of deadlocking.
        std::recursive_mutex Mutex;
        TArray<ILogSink*> Sinks;
        bool bInSink = false;
    };

    // Kept per thread, so that one thread's fatal report does not silence that of another.
    thread_local bool bWritingFatal = false;
}

void FHostLog::AddSink(ILogSink* Sink)
{
    FDispatcher::Get().AddSink(Sink);
}

void FHostLog::RemoveSink(ILogSink* Sink)
{
    FDispatcher::Get().RemoveSink(Sink);
}

void FHostLog::SetConsoleEnabled(bool bEnabled)
{
    FDispatcher::Get().bConsoleEnabled.store(bEnabled, std::memory_order_relaxed);
}

bool FHostLog::IsConsoleEnabled()
{
    return FDispatcher::Get().bConsoleEnabled.load(std::memory_order_relaxed);
}

FString FHostLog::FormatConsoleLine(const FLogRecord& Record)
{
    const ELogVerbosity::Type Level = ELogVerbosity::Type(Record.Verbosity & ELogVerbosity::VerbosityMask);
    // Ordinary lines leave the level out: "LogTemp: Hello", but "LogTemp: Warning: Hello" for a
    // warning.
    if (Level == ELogVerbosity::Display || Level == ELogVerbosity::Log)
    {
        return FString::Printf(TEXT("%s: %s"), *Record.Category.ToString(), *Record.Message);
    }
    return FString::Printf(TEXT("%s: %s: %s"), *Record.Category.ToString(), ToString(Level), *Record.Message);
}

namespace UE::Logging::Private
{
    void WriteLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message)
    {
        FDispatcher::Get().Dispatch({Category.GetCategoryName(), Verbosity, Message}, false);
    }

    void WriteFatalLog(const FLogCategoryBase& Category, const ANSICHAR* File, int32 Line, const FString& Message)
    {
        // A fault while reporting a fault must not loop; the first report is what matters.
        if (!bWritingFatal)
        {
            bWritingFatal = true;
            // Passing true prints the report even when the console is switched off.
            FDispatcher::Get().Dispatch({Category.GetCategoryName(), ELogVerbosity::Fatal, Message}, true);
            std::fprintf(stderr, "Fatal error at %s:%d\n", File, Line);
        }
        std::fflush(stderr);
        std::abort();
    }
}
