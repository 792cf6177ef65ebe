#pragma once

// An unbounded lock-free queue of linked nodes. In Spsc mode one thread enqueues and one thread dequeues; in Mpsc
// mode any number of threads may enqueue and one thread dequeues. Enqueue publishes the new node with release
// order and Dequeue reads it with acquire order, so everything the producer wrote before enqueueing is visible to
// the consumer that takes the item.
//
// The queue always holds one spent node, whose successor is the oldest item: the consumer only ever touches that
// node and the producers only the newest one, so the two sides never write the same node.

#include "CoreTypes.h"
#include "Templates/UnrealTemplate.h"

#include <atomic>

enum class EQueueMode
{
    Mpsc,
    Spsc,
};

template <typename ItemType, EQueueMode Mode = EQueueMode::Mpsc>
class TQueue
{
public:
    using FElementType = ItemType;

    TQueue()
    {
        Head = Tail = new FNode;
    }

    ~TQueue()
    {
        while (Tail != nullptr)
        {
            FNode* const Node = Tail;
            Tail = Tail->NextNode.load(std::memory_order_relaxed);
            delete Node;
        }
    }

    TQueue(const TQueue&) = delete;
    TQueue& operator=(const TQueue&) = delete;

    // Consumer only. Moves the oldest item out; false when the queue is empty.
    bool Dequeue(ItemType& OutItem)
    {
        FNode* const Popped = Tail->NextNode.load(std::memory_order_acquire);
        if (Popped == nullptr)
        {
            return false;
        }
        OutItem = MoveTemp(Popped->Item);
        // The popped node becomes the spent node; its item is emptied now rather than when it is freed.
        Popped->Item = ItemType();
        FNode* const OldTail = Tail;
        Tail = Popped;
        delete OldTail;
        return true;
    }

    // Consumer only.
    void Empty()
    {
        ItemType Discarded;
        while (Dequeue(Discarded))
        {
        }
    }

    // Producer side; false only when no node could be made, which the host's allocator never lets happen.
    bool Enqueue(const ItemType& Item)
    {
        return Link(new FNode(Item));
    }

    bool Enqueue(ItemType&& Item)
    {
        return Link(new FNode(MoveTemp(Item)));
    }

    // Consumer only. An item still being linked by a producer may not show yet.
    bool IsEmpty() const
    {
        return Tail->NextNode.load(std::memory_order_acquire) == nullptr;
    }

    // Consumer only. Copies the oldest item without removing it.
    bool Peek(ItemType& OutItem) const
    {
        FNode* const Oldest = Tail->NextNode.load(std::memory_order_acquire);
        if (Oldest == nullptr)
        {
            return false;
        }
        OutItem = Oldest->Item;
        return true;
    }

    // Consumer only. The oldest item, or null; valid until the next Dequeue or Pop.
    ItemType* Peek()
    {
        FNode* const Oldest = Tail->NextNode.load(std::memory_order_acquire);
        return Oldest != nullptr ? &Oldest->Item : nullptr;
    }

    // Consumer only. Drops the oldest item; false when the queue is empty.
    bool Pop()
    {
        ItemType Discarded;
        return Dequeue(Discarded);
    }

private:
    struct FNode
    {
        FNode() = default;
        explicit FNode(const ItemType& InItem) : Item(InItem) {}
        explicit FNode(ItemType&& InItem) : Item(MoveTemp(InItem)) {}

        std::atomic<FNode*> NextNode{nullptr};
        ItemType Item{};
    };

    bool Link(FNode* NewNode)
    {
        FNode* OldHead;
        if constexpr (Mode == EQueueMode::Mpsc)
        {
            OldHead = Head.exchange(NewNode, std::memory_order_acq_rel);
        }
        else
        {
            OldHead = Head.load(std::memory_order_relaxed);
            Head.store(NewNode, std::memory_order_relaxed);
        }
        OldHead->NextNode.store(NewNode, std::memory_order_release);
        return true;
    }

    // The newest node, written by producers only; on its own cache line, away from the consumer's Tail.
    alignas(64) std::atomic<FNode*> Head;
    alignas(64) FNode* Tail;
};
