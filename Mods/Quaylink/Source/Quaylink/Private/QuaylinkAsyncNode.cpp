#include "QuaylinkAsyncNode.h"

#include "FTP_ChangeDirAsyncNode.h"
#include "FTP_CommandAsyncNode.h"
#include "FTP_ConnectAsyncNode.h"
#include "FTP_DeleteAsyncNode.h"
#include "FTP_DisconnectAsyncNode.h"
#include "FTP_DownloadDirAsyncNode.h"
#include "FTP_DownloadFileAsyncNode.h"
#include "FTP_ListDirAsyncNode.h"
#include "FTP_RenameAsyncNode.h"
#include "FTP_UploadFileAsyncNode.h"
#include "QuaylinkBPLibrary.h"

void QuaylinkAsyncNode::Queue(FFTPJobDataStruct& Job)
{
    if (UQuaylinkBPLibrary* Library = UQuaylinkBPLibrary::getFTP_ClientTarget())
    {
        Library->addJobToThread(Job);
    }
}

void QuaylinkAsyncNode::FailUnrunJob(const FFTPJobDataStruct& Job, const FString& Text)
{
    if (Job.connectNode != nullptr)
    {
        Job.connectNode->jobComplete(Text, false);
    }
    if (Job.disconnectNode != nullptr)
    {
        Job.disconnectNode->jobComplete(Text);
    }
    if (Job.listDirNode != nullptr)
    {
        Job.listDirNode->jobComplete(Text, false, TArray<FString>());
    }
    if (Job.changeDirNode != nullptr)
    {
        Job.changeDirNode->jobComplete(Text, false);
    }
    if (Job.downloadFileNode != nullptr)
    {
        Job.downloadFileNode->jobComplete(Text, 0, 0.0f, 0.0f, 0, 0.0f);
    }
    if (Job.downloadDirNode != nullptr)
    {
        Job.downloadDirNode->jobComplete(Text, 2, 0, 0, 0, 0, FString(), 0.0f);
    }
    if (Job.uploadFileNode != nullptr)
    {
        Job.uploadFileNode->jobComplete(Text, 0, 0.0f, 0.0f, 0, 0.0f);
    }
    if (Job.renameNode != nullptr)
    {
        Job.renameNode->jobComplete(Text, false);
    }
    if (Job.deleteNode != nullptr)
    {
        Job.deleteNode->jobComplete(Text, false);
    }
    if (Job.commandNode != nullptr)
    {
        Job.commandNode->jobComplete(Text);
    }
}
