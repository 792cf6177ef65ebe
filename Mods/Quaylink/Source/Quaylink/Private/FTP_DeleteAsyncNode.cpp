/*
 * Queues the deletion of one file as a job and posts its error text and success flag.
 */
#include "FTP_DeleteAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_DeleteAsyncNode::UFTP_DeleteAsyncNode() = default;

void UFTP_DeleteAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_DeleteAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_DeleteAsyncNode* UFTP_DeleteAsyncNode::deleteFileAsyncNode(FString fileName)
{
    UFTP_DeleteAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_DeleteAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_DELETE;
    // The file to delete goes into sourcePath; targetPath is not set for this command.
    Node->job.sourcePath = fileName;
    Node->job.deleteNode = Node;
    return Node;
}

void UFTP_DeleteAsyncNode::jobComplete(FString errorMessage, bool success)
{
    QuaylinkAsyncNode::PostOutcome(job.deleteNode, MoveTemp(errorMessage), success);
}
