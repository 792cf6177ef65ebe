#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Logging/LogSink.h"
#include "QuaylinkEventRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

class FQuaylinkThread;
class UQuaylinkBPLibrary;
class UQuaylinkEventRecorder;

// The module loaded as the game loads it, a recorder bound to the library's events, the log captured, and a
// worker of the test's own, which the test destroys with itself. Tasks that workers post run when the test pumps
// the game thread.
class FQuaylinkTest : public ::testing::Test
{
protected:
    FQuaylinkTest();
    ~FQuaylinkTest() override;

    // Runs the game thread's tasks until the condition holds or the time is up.
    bool PumpUntil(const std::function<bool()>& Condition, double TimeoutSeconds = 20.0);
    // Pumps until the recorder holds Count events; they are then Events().
    bool WaitForEvents(int32 Count, double TimeoutSeconds = 20.0);
    const TArray<FString>& Events() const;

    // A fresh worker, with no connection, no events recorded and the log cleared: one case of a table.
    void RestartWorker();

    // Queues on the test's own worker.
    void Queue(FFTPJobDataStruct Job);
    static FFTPJobDataStruct ConnectJob(const std::string& Host, int32 Port, const FString& User = TEXT("ftptest"),
                                        const FString& Password = TEXT("ftppass"), bool bWriteLogs = true,
                                        bool bUTF8 = true);
    static FFTPJobDataStruct Job(EFTP_CommandType Type);

    UQuaylinkBPLibrary* Library = nullptr;
    UQuaylinkEventRecorder* Recorder = nullptr;
    FLogCapture Log;
    std::unique_ptr<FQuaylinkThread> Worker;
};
