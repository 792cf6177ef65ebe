/*
 * Runs a file upload as an asynchronous node: the factory stores both paths and a pointer to the
 * node in the job, Activate queues that job, and jobComplete posts each report to the game thread
 * as progress, success or failure.
 */
#include "FTP_UploadFileAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_UploadFileAsyncNode::UFTP_UploadFileAsyncNode() = default;

void UFTP_UploadFileAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_UploadFileAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_UploadFileAsyncNode* UFTP_UploadFileAsyncNode::uploadFileAsyncNode(bool resume, FString filePathWithFile,
                                                                        EFTP_ClientDirectoryType directoryType,
                                                                        FString filePathOnServer)
{
    UFTP_UploadFileAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_UploadFileAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_UPLOAD;
    Node->job.resume = resume;
    Node->job.sourcePath = filePathWithFile;
    Node->job.directoryType = directoryType;
    Node->job.targetPath = filePathOnServer;
    Node->job.uploadFileNode = Node;
    return Node;
}

// One upload may report many times: code 1 is progress and keeps the node in the root set, while 0
// or 2 ends the upload and releases the node.
void UFTP_UploadFileAsyncNode::jobComplete(FString errorMessage, int32 resultCode, float megabyteLeft,
                                           float megabyteSent, int32 percent, float speedInMegabit)
{
    QuaylinkAsyncNode::PostTransferResult(job.uploadFileNode, MoveTemp(errorMessage), resultCode, megabyteLeft,
                                          megabyteSent, percent, speedInMegabit);
}
