#pragma once

#include "CoreMinimal.h"
#include "HAL/ThreadSafeBool.h"

class FSocket;

// Reads one reply from an FTP control connection. The first wait lasts 5 s; once a reply is complete (a line
// that ends in CRLF, or the last line of a multi-line reply) further waits last 10 ms, so text that follows that
// quickly joins the reply, and the first quiet wait ends it. A multi-line reply is kept as its last line alone;
// text that follows it goes on a line of its own, and is awaited as long as a reply until it is whole in turn.
//
// The bytes are kept as they came and decoded as a whole, so a character split between two reads arrives
// intact. A peer that has closed the connection (readable, with nothing to read) is reported as broken at once,
// unless a complete reply came first: that reply is returned, and the next read finds the connection broken.
struct FFTPReplyReader
{
    enum class EOutcome
    {
        // The reply as far as it came; empty when nothing came within the first wait.
        Reply,
        Broken,
        // More than MaxReplyBytes came: where the next reply would begin can no longer be told.
        TooLong,
    };

    // No reply is this long: a server that never stops talking cannot fill the memory.
    static constexpr int32 MaxReplyBytes = 1024 * 1024;

    // Logs "FTP Server:< %s" with the reply so far at each complete line while bWriteLogs is set. Ends early,
    // with what came, once bRunning clears.
    static EOutcome Read(FSocket& Socket, const FThreadSafeBool& bRunning, bool bWriteLogs, FString& OutReply);
};
