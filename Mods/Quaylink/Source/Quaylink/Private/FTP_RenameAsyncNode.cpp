/*
 * Runs a rename on the server as an asynchronous node: the factory fills the job, Activate queues
 * it, and jobComplete posts one final success or failure.
 */
#include "FTP_RenameAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_RenameAsyncNode::UFTP_RenameAsyncNode() = default;

void UFTP_RenameAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_RenameAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_RenameAsyncNode* UFTP_RenameAsyncNode::renameFileAsyncNode(FString oldFileName, FString newFileName)
{
    UFTP_RenameAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_RenameAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_RENAME;
    // The old name travels in the field that a connect job uses for the user name.
    Node->job.userOrOldName = oldFileName;
    Node->job.newName = newFileName;
    Node->job.renameNode = Node;
    return Node;
}

void UFTP_RenameAsyncNode::jobComplete(FString errorMessage, bool success)
{
    QuaylinkAsyncNode::PostOutcome(job.renameNode, MoveTemp(errorMessage), success);
}
