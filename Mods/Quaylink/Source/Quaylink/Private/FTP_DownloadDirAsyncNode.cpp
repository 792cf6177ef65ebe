/*
 * Queues the download of a directory and turns its progress reports into events. Reports arrive
 * through jobComplete, which stores the counts and posts a broadcast chosen by result code.
 * jobCompleteFile reports progress within one file and fills in the rest from the stored counts.
 */
#include "FTP_DownloadDirAsyncNode.h"

#include "QuaylinkAsyncNode.h"

UFTP_DownloadDirAsyncNode::UFTP_DownloadDirAsyncNode() = default;

void UFTP_DownloadDirAsyncNode::BeginDestroy()
{
    RemoveFromRoot();
    Super::BeginDestroy();
}

void UFTP_DownloadDirAsyncNode::Activate()
{
    QuaylinkAsyncNode::Queue(job);
}

UFTP_DownloadDirAsyncNode* UFTP_DownloadDirAsyncNode::downloadDirectoryAsyncNode(
    FString optionalFilePathOnServer, FString localDownloadDir, EFTP_ClientDirectoryType directoryType,
    bool includingSubdirectories)
{
    UFTP_DownloadDirAsyncNode* Node = QuaylinkAsyncNode::MakeHeld<UFTP_DownloadDirAsyncNode>();
    Node->job.commandType = EFTP_CommandType::E_DOWNLOAD_DIR;
    Node->job.sourcePath = optionalFilePathOnServer;
    Node->job.targetPath = localDownloadDir;
    Node->job.directoryType = directoryType;
    Node->job.includingSubdirectories = includingSubdirectories;
    Node->job.downloadDirNode = Node;
    return Node;
}

void UFTP_DownloadDirAsyncNode::jobComplete(FString errorMessage, int32 resultCode, int32 filesToDownload,
                                            int32 filesDownloaded, int32 percent, int32 filePercent, FString file,
                                            float speedInMegabit)
{
    // Kept whatever the code, so the file progress between two reports carries the counts of the last one.
    this->filesToDownload = filesToDownload;
    this->filesDownloaded = filesDownloaded;
    this->percent = percent;
    this->file = file;
    // The parameters hide the members of the same name, so the lambda carries this report's values
    // and a later report cannot change them. The file name is moved only after its copy was stored
    // above.
    QuaylinkAsyncNode::PostToGameThread(
        job.downloadDirNode, [=, errorMessage = MoveTemp(errorMessage), file = MoveTemp(file)](
                                 UFTP_DownloadDirAsyncNode& Node) {
            FFTPDownloadDirDelegate* Event = resultCode == 1   ? &Node.OnDetermineData
                                             : resultCode == 2 ? &Node.OnFinish
                                             : resultCode == 3 ? &Node.OnFileProgress
                                                               : nullptr;
            if (Event == nullptr)
            {
                return false;
            }
            Event->Broadcast(errorMessage, filesToDownload, filesDownloaded, percent, filePercent, file,
                             speedInMegabit);
            // True only for code 2, the one that fires OnFinish; codes 1 and 3 can be followed by
            // more reports.
            return resultCode == 2;
        });
}

void UFTP_DownloadDirAsyncNode::jobCompleteFile(int32 filePercent, float speedInMegabit)
{
    // After a report of 10 files, 4 downloaded and 40 percent, a file progress of 55 sends 10, 4,
    // 40 and 55 under code 3.
    jobComplete(FString(), 3, filesToDownload, filesDownloaded, percent, filePercent, file, speedInMegabit);
}
