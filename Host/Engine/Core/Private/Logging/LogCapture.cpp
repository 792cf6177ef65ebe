/*
 * Keeps log records in memory so that they can be counted and searched later. An FLogCapture is a
 * sink for exactly as long as it exists, and Receive appends what the dispatcher hands it. The
 * queries lock the same mutex as Receive, since records can arrive from other threads meanwhile.
 */
#include "Logging/LogSink.h"

FLogCapture::FLogCapture()
{
    FHostLog::AddSink(this);
}

FLogCapture::~FLogCapture()
{
    // RemoveSink waits for a delivery under way on another thread, so the records are not
    // destroyed while Receive is adding to them.
    FHostLog::RemoveSink(this);
}

void FLogCapture::Receive(const FLogRecord& Record)
{
    std::lock_guard Lock(Mutex);
    Records.Add(Record);
}

TArray<FLogRecord> FLogCapture::GetRecords() const
{
    std::lock_guard Lock(Mutex);
    // The copy is made under the lock, so the caller can walk it while new records arrive.
    return Records;
}

int32 FLogCapture::Num() const
{
    std::lock_guard Lock(Mutex);
    return Records.Num();
}

void FLogCapture::Clear()
{
    std::lock_guard Lock(Mutex);
    Records.Empty();
}

int32 FLogCapture::Count(FName Category, ELogVerbosity::Type Verbosity, const FString& Message) const
{
    std::lock_guard Lock(Mutex);
    int32 Matches = 0;
    for (const FLogRecord& Record : Records)
    {
        // Verbosity is compared whole, without the level mask, and the message must match in
        // letter case too.
        if (Record.Category == Category && Record.Verbosity == Verbosity &&
            Record.Message.Equals(Message, ESearchCase::CaseSensitive))
        {
            ++Matches;
        }
    }
    return Matches;
}

bool FLogCapture::Contains(FName Category, ELogVerbosity::Type Verbosity, const FString& Message) const
{
    return Count(Category, Verbosity, Message) > 0;
}

int32 FLogCapture::CountContaining(const FString& Fragment) const
{
    std::lock_guard Lock(Mutex);
    int32 Matches = 0;
    for (const FLogRecord& Record : Records)
    {
        if (Record.Message.Contains(Fragment, ESearchCase::CaseSensitive))
        {
            ++Matches;
        }
    }
    return Matches;
}

bool FLogCapture::FindFirstContaining(const FString& Fragment, FLogRecord& OutRecord) const
{
    std::lock_guard Lock(Mutex);
    for (const FLogRecord& Record : Records)
    {
        if (Record.Message.Contains(Fragment, ESearchCase::CaseSensitive))
        {
            OutRecord = Record;
            return true;
        }
    }
    // OutRecord is left untouched when nothing matches.
    return false;
}
