/*
 * Wraps a free-form FTP command and its parameter in a job, queues it on Activate and posts the
 * server's message when the job completes.
 */
#include "FTP_CommandAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_CommandAsyncNode::UFTP_CommandAsyncNode() = default;

void UFTP_CommandAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_CommandAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_CommandAsyncNode* UFTP_CommandAsyncNode::sendFTP_CommandAsyncNode(FString command, FString optionalParamter)
{
    UFTP_CommandAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_CommandAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_COMMAND;
    Node->job.command = command;
    Node->job.parameter = optionalParamter;
    // Must be set before the job is queued, as jobComplete names the receiver through it.
    Node->job.commandNode = Node;
    return Node;
}

void UFTP_CommandAsyncNode::jobComplete(FString serverMessage)
{
    QuaylinkAsyncNode::PostFinish(job.commandNode, MoveTemp(serverMessage));
}
