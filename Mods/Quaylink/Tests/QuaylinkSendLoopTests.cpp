#include "QuaylinkFakeSocket.h"
#include "QuaylinkThread.h"
#include "QuaylinkTransferTest.h"

namespace
{
    // A data socket that a real one cannot be made to imitate: it grants no send buffer at all, takes at most a
    // few bytes a call, and breaks once it has taken a given number of them.
    class FTricklingSocket final : public FQuaylinkFakeSocket
    {
    public:
        FTricklingSocket(int32 InPerCall, int64 InBreaksAfter)
            : FQuaylinkFakeSocket(TEXT("trickling")), PerCall(InPerCall), BreaksAfter(InBreaksAfter)
        {
        }

        bool Send(const uint8* Data, int32 Count, int32& BytesSent) override
        {
            const int64 Room = BreaksAfter - int64(Taken.size());
            BytesSent = int32(std::min<int64>({int64(Count), int64(PerCall), Room}));
            Taken.append(reinterpret_cast<const char*>(Data), size_t(BytesSent));
            return Room > 0;
        }

        std::string Taken;

    private:
        const int32 PerCall;
        // Counts the bytes given to this socket, not positions in the file.
        const int64 BreaksAfter;
    };
}

class Quaylink_SendLoop : public FQuaylinkTransferTest
{
};

TEST_F(Quaylink_SendLoop, SendsCompleteEachPieceAndCountOnlyWhatWentOut)
{
    const std::string Content = Pattern(100000);
    WriteLocal("f.bin", Content);
    const struct
    {
        const char* Name;
        // A position in the whole file, resumed part included. 1 << 30 lies far beyond the
        // content, so that case never breaks.
        int64 BreaksAfter;
        int64 ServerSize;
        // The numbers are MiB left, MiB done, percent and megabits sent in this run. For the
        // resumed case 54321 / 1048576 gives 0.0518045, but only 24321 bytes went out now, and
        // 24321 * 8 / 1000000 gives 0.194568.
        const TCHAR* End;
    } Cases[] = {
        {"whole file in small pieces", 1 << 30, 0, TEXT("upload true 0 0.0953674 100 0.8")},
        {"broken after 54321 bytes", 54321, 0, TEXT("upload true 0.0435629 0.0518045 54 0.434568")},
        {"resumed, then broken", 54321, 30000, TEXT("upload true 0.0435629 0.0518045 54 0.194568")},
    };
    for (const auto& Case : Cases)
    {
        RestartWorker();
        // The server's part never passes through the socket, so it is taken off: 54321 - 30000
        // leaves 24321.
        FTricklingSocket Socket(777, Case.BreaksAfter - Case.ServerSize);
        int64 Sent = 0;
        EXPECT_EQ(Worker->sendBinaryDataFromDiskToServer(nullptr, LocalText("f.bin"), Case.ServerSize > 0,
                                                         Case.ServerSize, Sent, &Socket),
                  EFTPDataPhase::Ran)
            << Case.Name;
        // Sent includes the bytes the server already had.
        EXPECT_EQ(Sent, std::min<int64>(Case.BreaksAfter, int64(Content.size()))) << Case.Name;
        EXPECT_EQ(Socket.Taken, Content.substr(size_t(Case.ServerSize), size_t(Sent - Case.ServerSize))) << Case.Name;
        ASSERT_TRUE(WaitForEvents(1)) << Case.Name;
        EXPECT_EQ(Events().Last(), FString(Case.End)) << Case.Name;
    }
}
