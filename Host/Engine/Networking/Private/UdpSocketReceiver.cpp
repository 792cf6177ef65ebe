#include "Common/UdpSocketReceiver.h"

#include "HAL/RunnableThread.h"
#include "SocketSubsystem.h"
#include "Sockets.h"

FUdpSocketReceiver::FUdpSocketReceiver(FSocket* InSocket, const FTimespan& InWaitTime, const TCHAR* InThreadName)
    : Socket(InSocket), WaitTime(InWaitTime), ThreadName(InThreadName)
{
}

FUdpSocketReceiver::~FUdpSocketReceiver()
{
    if (Thread != nullptr)
    {
        Thread->Kill(true);
        delete Thread;
    }
}

void FUdpSocketReceiver::Start()
{
    if (Thread == nullptr)
    {
        Thread = FRunnableThread::Create(this, *ThreadName, 128 * 1024, TPri_AboveNormal);
    }
}

uint32 FUdpSocketReceiver::Run()
{
    ISocketSubsystem* Subsystem = ISocketSubsystem::Get(PLATFORM_SOCKETSUBSYSTEM);
    TSharedRef<FInternetAddr> Sender = Subsystem->CreateInternetAddr();
    while (!bStopping)
    {
        if (!Socket->Wait(ESocketWaitConditions::WaitForRead, WaitTime))
        {
            if (Subsystem->GetLastErrorCode() != SE_ETIMEDOUT)
            {
                // A socket that cannot be waited on would wake this loop at once, every time.
                return 1;
            }
            continue;
        }
        // Read even when nothing seems pending: an empty datagram is pending as zero bytes and would otherwise
        // keep the socket readable for ever.
        do
        {
            FArrayReaderPtr Reader = MakeShared<FArrayReader, ESPMode::ThreadSafe>(true);
            Reader->SetNumUninitialized(MaxReadBufferSize);
            int32 Read = 0;
            if (!Socket->RecvFrom(Reader->GetData(), Reader->Num(), Read, *Sender))
            {
                if (Subsystem->GetLastErrorCode() != SE_EWOULDBLOCK)
                {
                    return 1;
                }
                break;
            }
            Reader->SetNum(Read);
            DataReceivedDelegate.ExecuteIfBound(Reader, FIPv4Endpoint(Sender));
        } while (!bStopping && Socket->Wait(ESocketWaitConditions::WaitForRead, FTimespan()));
    }
    return 0;
}
