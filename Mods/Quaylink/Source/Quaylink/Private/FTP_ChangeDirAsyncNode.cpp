/*
 * Describes a change of the working directory as a job, queues it and posts its outcome. The
 * factory must fill the job before Activate hands it to the queue.
 */
#include "FTP_ChangeDirAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_ChangeDirAsyncNode::UFTP_ChangeDirAsyncNode() = default;

void UFTP_ChangeDirAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_ChangeDirAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_ChangeDirAsyncNode* UFTP_ChangeDirAsyncNode::changeWorkingDirectoryAsyncNode(FString directory)
{
    UFTP_ChangeDirAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_ChangeDirAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_CHANGE_WORKING_DIR;
    Node->job.targetPath = directory;
    // The job points back to its node; jobComplete posts the outcome through this pointer.
    Node->job.changeDirNode = Node;
    return Node;
}

void UFTP_ChangeDirAsyncNode::jobComplete(FString errorMessage, bool success)
{
    QuaylinkAsyncNode::PostOutcome(job.changeDirNode, MoveTemp(errorMessage), success);
}
