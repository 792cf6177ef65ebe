/*
 * Builds and tears down the session that each worker test runs in, and gives the tests their wait
 * loop. The worker posts tasks, the test's thread runs them while it pumps, and the recorder turns
 * the resulting library events into lines. A worker must be gone before the task queue is cleared,
 * or it could post again into the next case.
 */
#include "QuaylinkTestSession.h"

#include "Async/TaskGraphInterfaces.h"
#include "HAL/PlatformProcess.h"
#include "Modules/ModuleManager.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkEventRecorder.h"
#include "QuaylinkThread.h"

#include <chrono>

FQuaylinkTest::FQuaylinkTest()
{
    FModuleManager::Get().LoadModule(TEXT("Quaylink"));
    FModuleManager::Get().LoadModule(TEXT("QuaylinkTestFixtures"));
    Library = UQuaylinkBPLibrary::getFTP_ClientTarget();
    Recorder = NewObject<UQuaylinkEventRecorder>();
    // The fixture is no UObject and holds a plain pointer, so only the root set keeps the recorder
    // from garbage collection.
    Recorder->AddToRoot();
    Recorder->BindTo(Library);
    Worker = std::make_unique<FQuaylinkThread>(Library);
}

FQuaylinkTest::~FQuaylinkTest()
{
    Worker.reset();
    // What the worker posted before it ended goes nowhere now.
    FGameThreadTaskQueue::ResetForTests();
    Recorder->UnbindFrom(Library);
    Recorder->RemoveFromRoot();
}

void FQuaylinkTest::RestartWorker()
{
    // The old worker goes first, so nothing it posts can reach the records cleared below.
    Worker.reset();
    FGameThreadTaskQueue::ResetForTests();
    Recorder->Events.Reset();
    Recorder->Seconds.Reset();
    Log.Clear();
    Worker = std::make_unique<FQuaylinkThread>(Library);
}

bool FQuaylinkTest::PumpUntil(const std::function<bool()>& Condition, double TimeoutSeconds)
{
    const auto Deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(TimeoutSeconds);
    while (true)
    {
        // Tasks run before the condition is tested, and the condition before the deadline, so even
        // a timeout of zero pumps once.
        FGameThreadTaskQueue::RunPending();
        if (Condition())
        {
            return true;
        }
        if (std::chrono::steady_clock::now() > Deadline)
        {
            return false;
        }
        FPlatformProcess::Sleep(0.002f);
    }
}

bool FQuaylinkTest::WaitForEvents(int32 Count, double TimeoutSeconds)
{
    // More than Count events may have arrived; tests that need an exact number compare the whole
    // list.
    return PumpUntil([this, Count] { return Recorder->Events.Num() >= Count; }, TimeoutSeconds);
}

const TArray<FString>& FQuaylinkTest::Events() const
{
    return Recorder->Events;
}

void FQuaylinkTest::Queue(FFTPJobDataStruct QueuedJob)
{
    Worker->addJob(QueuedJob);
}

FFTPJobDataStruct FQuaylinkTest::ConnectJob(const std::string& Host, int32 Port, const FString& User,
                                            const FString& Password, bool bWriteLogs, bool bUTF8)
{
    FFTPJobDataStruct Connect = Job(EFTP_CommandType::E_CONNECT);
    Connect.domainOrIP = FString::FromUtf8(Host);
    Connect.port = Port;
    // Rename jobs carry the old name in this same field.
    Connect.userOrOldName = User;
    Connect.password = Password;
    Connect.writeLogs = bWriteLogs;
    Connect.tellServerToUseUTF8 = bUTF8;
    return Connect;
}

FFTPJobDataStruct FQuaylinkTest::Job(EFTP_CommandType Type)
{
    FFTPJobDataStruct Made;
    Made.commandType = Type;
    return Made;
}
