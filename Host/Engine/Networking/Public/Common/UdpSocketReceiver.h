#pragma once

// Receives datagrams on a UDP socket on a thread of its own and hands each to a delegate, on that thread. The
// receiver does not own the socket; stop it (or destroy it) before destroying the socket.

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "HAL/Runnable.h"
#include "HAL/ThreadSafeBool.h"
#include "Interfaces/IPv4/IPv4Endpoint.h"
#include "Misc/Timespan.h"
#include "Serialization/ArrayReader.h"
#include "Templates/SharedPointer.h"

class FRunnableThread;
class FSocket;

using FArrayReaderPtr = TSharedPtr<FArrayReader, ESPMode::ThreadSafe>;

DECLARE_DELEGATE_TwoParams(FOnSocketDataReceived, const FArrayReaderPtr&, const FIPv4Endpoint&);

class NETWORKING_API FUdpSocketReceiver : public FRunnable
{
public:
    // WaitTime is how long the thread waits for data before it looks whether it should stop.
    FUdpSocketReceiver(FSocket* InSocket, const FTimespan& InWaitTime, const TCHAR* InThreadName);
    // Stops the thread and waits for it.
    ~FUdpSocketReceiver() override;

    FUdpSocketReceiver(const FUdpSocketReceiver&) = delete;
    FUdpSocketReceiver& operator=(const FUdpSocketReceiver&) = delete;

    // Bind before Start: the thread reads the delegate without a lock.
    FOnSocketDataReceived& OnDataReceived() { return DataReceivedDelegate; }
    void Start();

    uint32 Run() override;
    void Stop() override { bStopping = true; }

    // The largest datagram that IPv4 can carry.
    static constexpr int32 MaxReadBufferSize = 65507;

private:
    FSocket* Socket;
    FTimespan WaitTime;
    FString ThreadName;
    FRunnableThread* Thread = nullptr;
    FThreadSafeBool bStopping;
    FOnSocketDataReceived DataReceivedDelegate;
};
