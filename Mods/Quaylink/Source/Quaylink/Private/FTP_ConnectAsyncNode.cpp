/*
 * Carries the login data and options of a connection attempt in a job, queues it on Activate and
 * posts the error text and success flag at the end.
 */
#include "FTP_ConnectAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_ConnectAsyncNode::UFTP_ConnectAsyncNode() = default;

void UFTP_ConnectAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_ConnectAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_ConnectAsyncNode* UFTP_ConnectAsyncNode::connectToFTP_ServerAsyncNode(FString domainOrIP, int32 port,
                                                                           FString user, FString password,
                                                                           bool writeLogs, bool tellServerToUseUTF8)
{
    UFTP_ConnectAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_ConnectAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_CONNECT;
    Node->job.domainOrIP = domainOrIP;
    Node->job.port = port;
    // The user travels in userOrOldName, so code that reads this job must look there for the login
    // name.
    Node->job.userOrOldName = user;
    Node->job.password = password;
    Node->job.writeLogs = writeLogs;
    Node->job.tellServerToUseUTF8 = tellServerToUseUTF8;
    // Ties the job to this node, which jobComplete passes on with the outcome.
    Node->job.connectNode = Node;
    return Node;
}

void UFTP_ConnectAsyncNode::jobComplete(FString errorMessage, bool success)
{
    QuaylinkAsyncNode::PostOutcome(job.connectNode, MoveTemp(errorMessage), success);
}
