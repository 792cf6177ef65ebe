#include "QuaylinkFakeSocket.h"
#include "QuaylinkThread.h"
#include "QuaylinkTransferTest.h"

namespace
{
    // A data socket whose every wait fails at once with nothing to read, as a socket does that has failed.
    class FFailedSocket final : public FQuaylinkFakeSocket
    {
    public:
        explicit FFailedSocket(FQuaylinkThread& InWorker) : FQuaylinkFakeSocket(TEXT("failed")), Worker(InWorker) {}

        bool Wait(ESocketWaitConditions::Type, FTimespan) override
        {
            // A loop that waits on and on is stopped from here, so that the test ends either way.
            if (++Waits == 100)
            {
                Worker.cancelFileTransfer();
            }
            return false;
        }

        int32 Waits = 0;

    private:
        FQuaylinkThread& Worker;
    };
}

class Quaylink_ReceiveLoop : public FQuaylinkTransferTest
{
};

TEST_F(Quaylink_ReceiveLoop, AWaitThatFailsAtOnceWithNothingToReadEndsTheDataPhase)
{
    FFailedSocket Socket(*Worker);
    int64 Received = 0;
    FString Failure;
    EXPECT_EQ(Worker->readBinaryServerDataAndWriteItToDisk(LocalText("f.bin"), false, 4, Received, &Socket, nullptr,
                                                           nullptr, Failure),
              EFTPDataPhase::Ran);
    EXPECT_EQ(Socket.Waits, 1);
    EXPECT_EQ(Received, 0);
    EXPECT_EQ(ReadFile(Local("f.bin")), "");
}
