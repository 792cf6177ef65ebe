#pragma once

// Host API: where log lines go. Every line that a category lets through reaches the console and each added sink.
//
// The console writes one line to standard error per log line, as the engine's log does:
// "LogTemp: Error: text", and for Display and Log just "LogTemp: text". Standard error keeps standard output free
// for the programs' own output. Setting KESTROVA_LOG_CONSOLE=0 in the environment, or SetConsoleEnabled(false),
// silences it; Fatal lines are written all the same, since the process ends with them.
//
// Lines may come from any thread; sinks receive them one at a time, so a sink needs no lock of its own against
// other log lines. A line logged from inside a sink goes to the console only.

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <mutex>

struct FLogRecord
{
    FName Category;
    ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
    FString Message;
};

class CORE_API ILogSink
{
public:
    virtual ~ILogSink() = default;
    virtual void Receive(const FLogRecord& Record) = 0;
};

struct CORE_API FHostLog
{
    // The sink must stay alive until removed. Removing waits for a line that is being delivered to it.
    static void AddSink(ILogSink* Sink);
    static void RemoveSink(ILogSink* Sink);

    static void SetConsoleEnabled(bool bEnabled);
    static bool IsConsoleEnabled();

    // The console's text for a line: "Category: Verbosity: Message", or "Category: Message" for Display and Log.
    static FString FormatConsoleLine(const FLogRecord& Record);
};

// Records every line logged while it exists, from all threads. For tests.
class CORE_API FLogCapture final : public ILogSink
{
public:
    FLogCapture();
    ~FLogCapture() override;

    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    TArray<FLogRecord> GetRecords() const;
    int32 Num() const;
    void Clear();

    // Records with exactly this category, verbosity and message.
    int32 Count(FName Category, ELogVerbosity::Type Verbosity, const FString& Message) const;
    bool Contains(FName Category, ELogVerbosity::Type Verbosity, const FString& Message) const;

    // Records whose message contains Fragment (case-sensitive), in any category.
    int32 CountContaining(const FString& Fragment) const;
    bool FindFirstContaining(const FString& Fragment, FLogRecord& OutRecord) const;

private:
    void Receive(const FLogRecord& Record) override;

    mutable std::mutex Mutex;
    TArray<FLogRecord> Records;
};
