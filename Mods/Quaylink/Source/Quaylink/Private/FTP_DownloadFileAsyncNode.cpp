/*
 * Queues the download of one file and posts its transfer reports. The factory records the paths,
 * the directory type and the resume choice in the job, Activate queues it, and jobComplete
 * forwards each report.
 */
#include "FTP_DownloadFileAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_DownloadFileAsyncNode::UFTP_DownloadFileAsyncNode() = default;

void UFTP_DownloadFileAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_DownloadFileAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_DownloadFileAsyncNode* UFTP_DownloadFileAsyncNode::downloadFileAsyncNode(bool resume,
                                                                              FString filePathWithFileOnServer,
                                                                              FString downloadDir,
                                                                              EFTP_ClientDirectoryType directoryType)
{
    UFTP_DownloadFileAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_DownloadFileAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_DOWNLOAD;
    Node->job.resume = resume;
    // sourcePath is the file on the server and targetPath the local directory; swapping them would
    // turn the request around.
    Node->job.sourcePath = filePathWithFileOnServer;
    Node->job.targetPath = downloadDir;
    Node->job.directoryType = directoryType;
    Node->job.downloadFileNode = Node;
    return Node;
}

void UFTP_DownloadFileAsyncNode::jobComplete(FString errorMessage, int32 resultCode, float megabyteLeft,
                                             float megabyteSent, int32 percent, float speedInMegabit)
{
    // The result code goes on unchanged with the amounts and speed, so no event is chosen here,
    // unlike in the directory download.
    QuaylinkAsyncNode::PostTransferResult(job.downloadFileNode, MoveTemp(errorMessage), resultCode, megabyteLeft,
                                          megabyteSent, percent, speedInMegabit);
}
