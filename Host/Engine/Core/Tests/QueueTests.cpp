/*
 * Exercises TQueue on one thread for order, peeking and release of elements, then across threads
 * in both of its modes. The threaded tests share one template that starts the producers, drains
 * the queue on the calling thread and joins once the expected number of items has arrived. Each
 * payload carries its producer, a sequence number and heap data derived from that number, so a
 * reordered item or stale data shows up in a counter checked at the end.
 */
#include "Containers/Queue.h"

#include "Containers/Array.h"
#include "Templates/SharedPointer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

TEST(Host_Queue, HandsItemsOutOldestFirst)
{
    TQueue<int32, EQueueMode::Spsc> Queue;
    EXPECT_TRUE(Queue.IsEmpty());
    for (int32 Value = 1; Value <= 4; ++Value)
    {
        EXPECT_TRUE(Queue.Enqueue(Value));
    }

    int32 Peeked = 0;
    ASSERT_TRUE(Queue.Peek(Peeked));
    EXPECT_EQ(Peeked, 1);
    // The pointer form of Peek reaches the stored element itself. The head changes from 1 to 10 in
    // place and Pop then discards it, so the loop below starts at 2.
    ASSERT_NE(Queue.Peek(), nullptr);
    *Queue.Peek() = 10;
    EXPECT_TRUE(Queue.Pop());

    int32 Taken = 0;
    for (int32 Expected : {2, 3, 4})
    {
        ASSERT_TRUE(Queue.Dequeue(Taken));
        EXPECT_EQ(Taken, Expected);
    }
    EXPECT_TRUE(Queue.IsEmpty());
    EXPECT_FALSE(Queue.Dequeue(Taken));
    EXPECT_EQ(Taken, 4) << "a failed dequeue leaves its out parameter alone";
    EXPECT_FALSE(Queue.Pop());
    EXPECT_EQ(Queue.Peek(), nullptr);
}

TEST(Host_Queue, KeepsNoCopyOfWhatItHandedOutAndFreesTheRestWithItself)
{
    const TSharedPtr<int32> Shared = MakeShared<int32>(7);
    {
        TQueue<TSharedPtr<int32>> Queue;
        Queue.Enqueue(Shared);
        Queue.Enqueue(Shared);
        Queue.Enqueue(Shared);
        EXPECT_EQ(Shared.GetSharedReferenceCount(), 4);

        TSharedPtr<int32> Taken;
        ASSERT_TRUE(Queue.Dequeue(Taken));
        // Taken's own reference must go first, so that 3 stands for the local and the two items
        // still queued. A count of 4 would mean the queue had kept a copy.
        Taken.Reset();
        EXPECT_EQ(Shared.GetSharedReferenceCount(), 3);

        Queue.Empty();
        EXPECT_TRUE(Queue.IsEmpty());
        EXPECT_EQ(Shared.GetSharedReferenceCount(), 1);
        // This item stays queued at the end of the block, so only the queue's destructor can bring
        // the count back to 1.
        Queue.Enqueue(Shared);
    }
    EXPECT_EQ(Shared.GetSharedReferenceCount(), 1);
}

namespace
{
    // What a producer writes before enqueueing must be seen by the consumer that takes the item.
    struct FPayload
    {
        int32 Producer = 0;
        int32 Sequence = 0;
        TSharedPtr<TArray<int32>> Data;
    };

    template <EQueueMode Mode>
    void TransferAcrossThreads(int32 NumProducers, int32 ItemsEach)
    {
        TQueue<FPayload, Mode> Queue;
        std::vector<std::thread> Producers;
        for (int32 Producer = 0; Producer < NumProducers; ++Producer)
        {
            Producers.emplace_back([&Queue, Producer, ItemsEach]() {
                for (int32 Sequence = 0; Sequence < ItemsEach; ++Sequence)
                {
                    FPayload Payload{Producer, Sequence, MakeShared<TArray<int32>>()};
                    Payload.Data->Add(Sequence * 3);
                    Queue.Enqueue(MoveTemp(Payload));
                }
            });
        }

        // Order is kept per producer, as items of different producers may interleave.
        std::vector<int32> NextSequence(NumProducers, 0);
        int32 Received = 0;
        int32 OutOfOrder = 0;
        FPayload Payload;
        while (Received < NumProducers * ItemsEach)
        {
            if (!Queue.Dequeue(Payload))
            {
                std::this_thread::yield();
                continue;
            }
            const bool bInOrder = Payload.Sequence == NextSequence[Payload.Producer];
            OutOfOrder += (bInOrder && (*Payload.Data)[0] == Payload.Sequence * 3) ? 0 : 1;
            // Continues from the number received, so a gap counts once: if 5 arrives instead of 4,
            // a following 6 is in order again.
            NextSequence[Payload.Producer] = Payload.Sequence + 1;
            ++Received;
        }
        for (std::thread& Producer : Producers)
        {
            Producer.join();
        }
        EXPECT_EQ(OutOfOrder, 0);
        EXPECT_TRUE(Queue.IsEmpty());
    }
}

TEST(Host_Queue, SingleProducerModeCarriesEveryItemInOrderToAnotherThread)
{
    TransferAcrossThreads<EQueueMode::Spsc>(1, 100000);
}

TEST(Host_Queue, MultiProducerModeKeepsEachProducersOrder)
{
    TransferAcrossThreads<EQueueMode::Mpsc>(4, 25000);
}
