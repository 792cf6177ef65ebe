/*
 * Queues a disconnect job, which needs no arguments beyond its type and node, and posts the final
 * message.
 */
#include "FTP_DisconnectAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_DisconnectAsyncNode::UFTP_DisconnectAsyncNode() = default;

void UFTP_DisconnectAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_DisconnectAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_DisconnectAsyncNode* UFTP_DisconnectAsyncNode::disconnectFTP_ServerAsncNode()
{
    UFTP_DisconnectAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_DisconnectAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_DISCONNECT;
    Node->job.disconnectNode = Node;
    return Node;
}

void UFTP_DisconnectAsyncNode::jobComplete(FString serverMessage)
{
    // Passes on only the server's message; unlike the connect node, no success flag goes with it.
    QuaylinkAsyncNode::PostFinish(job.disconnectNode, MoveTemp(serverMessage));
}
