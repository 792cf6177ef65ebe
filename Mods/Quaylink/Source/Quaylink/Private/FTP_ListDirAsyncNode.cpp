/*
 * Runs a directory listing as an asynchronous node: the factory builds a job that points back to
 * its node, Activate queues it, and jobComplete posts the listing to the game thread as one final
 * success or failure.
 */
#include "FTP_ListDirAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_ListDirAsyncNode::UFTP_ListDirAsyncNode() = default;

void UFTP_ListDirAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_ListDirAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_ListDirAsyncNode* UFTP_ListDirAsyncNode::listAsyncNode(FString optionalDirectoryOrFile)
{
    UFTP_ListDirAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_ListDirAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_LIST;
    Node->job.sourcePath = optionalDirectoryOrFile;
    Node->job.listDirNode = Node;
    return Node;
}

void UFTP_ListDirAsyncNode::jobComplete(FString errorMessage, bool success, const TArray<FString>& result)
{
    // The array is captured by copy, because the caller's reference may be gone when the task
    // runs.
    QuaylinkAsyncNode::PostToGameThread(
        job.listDirNode, [errorMessage = MoveTemp(errorMessage), success, result](UFTP_ListDirAsyncNode& Node) {
            (success ? Node.OnSuccess : Node.OnFail).Broadcast(result, errorMessage);
            return true;
        });
}
