#pragma once

#include "Async/Async.h"
#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "UObject/Package.h"

// What the ten asynchronous nodes share: how a node is made and held, how its job is queued, and how a result
// the worker hands it reaches its events on the game thread.
namespace QuaylinkAsyncNode
{
    // Made in the transient package and held in the root set: the worker reaches the node by a plain pointer until
    // the game thread has run the task of its final result.
    template <typename NodeType>
    NodeType* MakeHeld()
    {
        NodeType* Node = NewObject<NodeType>(GetTransientPackage(), NAME_None, RF_NoFlags);
        Node->AddToRoot();
        Node->job = FFTPJobDataStruct();
        return Node;
    }

    // Hands a copy of the job to the library's worker; nothing when there is no library or worker.
    void Queue(FFTPJobDataStruct& Job);

    // Gives the job's node, if any, the final failure of a job that will never run, so that its script does not
    // wait forever and the node does not stay held.
    void FailUnrunJob(const FFTPJobDataStruct& Job, const FString& Text);

    // Posts Broadcast to the game thread, which runs it on the node unless the pointer is null. Broadcast fires the
    // event and says whether it was the final one; a final event releases the node from the root set.
    template <typename NodeType, typename BroadcastType>
    void PostToGameThread(NodeType* Node, BroadcastType&& Broadcast)
    {
        AsyncTask(ENamedThreads::GameThread, [Node, Broadcast = MoveTemp(Broadcast)]() mutable {
            if (Node == nullptr)
            {
                return;
            }
            if (Broadcast(*Node))
            {
                Node->RemoveFromRoot();
            }
        });
    }

    // Connect, change directory, rename and delete: one final outcome, success or failure.
    template <typename NodeType>
    void PostOutcome(NodeType* Node, FString Message, bool bSuccess)
    {
        PostToGameThread(Node, [Message = MoveTemp(Message), bSuccess](NodeType& Target) {
            (bSuccess ? Target.OnSuccess : Target.OnFail).Broadcast(Message);
            return true;
        });
    }

    // Disconnect and raw command: the server's reply is the one, final event.
    template <typename NodeType>
    void PostFinish(NodeType* Node, FString Message)
    {
        PostToGameThread(Node, [Message = MoveTemp(Message)](NodeType& Target) {
            Target.OnFinish.Broadcast(Message);
            return true;
        });
    }

    // File download and upload: code 0 fails and 2 succeeds, both final; 1 is progress; other codes fire nothing
    // and leave the node held.
    template <typename NodeType>
    void PostTransferResult(NodeType* Node, FString Message, int32 Code, float MegabyteLeft, float MegabyteSent,
                            int32 Percent, float SpeedInMegabit)
    {
        PostToGameThread(Node, [=, Message = MoveTemp(Message)](NodeType& Target) {
            auto* Event = Code == 0 ? &Target.OnFail : Code == 1 ? &Target.OnProgress : Code == 2 ? &Target.OnSuccess
                                                                                                  : nullptr;
            if (Event == nullptr)
            {
                return false;
            }
            Event->Broadcast(Message, MegabyteLeft, MegabyteSent, Percent, SpeedInMegabit);
            return Code != 1;
        });
    }
}
