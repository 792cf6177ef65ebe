#pragma once

#include "CoreMinimal.h"
#include "QuaylinkTypes.h"

class UFTP_ConnectAsyncNode;
class UFTP_DisconnectAsyncNode;
class UFTP_ListDirAsyncNode;
class UFTP_ChangeDirAsyncNode;
class UFTP_DownloadFileAsyncNode;
class UFTP_DownloadDirAsyncNode;
class UFTP_UploadFileAsyncNode;
class UFTP_RenameAsyncNode;
class UFTP_DeleteAsyncNode;
class UFTP_CommandAsyncNode;

// One request for the worker thread, copied into its queue. A job carries at most one node: the asynchronous
// node that queued it, which the job does not own; jobs queued by the script library carry none.
struct QUAYLINK_API FFTPJobDataStruct
{
    UFTP_ConnectAsyncNode* connectNode = nullptr;
    UFTP_DisconnectAsyncNode* disconnectNode = nullptr;
    UFTP_ListDirAsyncNode* listDirNode = nullptr;
    UFTP_ChangeDirAsyncNode* changeDirNode = nullptr;
    UFTP_DownloadFileAsyncNode* downloadFileNode = nullptr;
    // Also set on every file job that a directory download builds.
    UFTP_DownloadDirAsyncNode* downloadDirNode = nullptr;
    UFTP_UploadFileAsyncNode* uploadFileNode = nullptr;
    UFTP_RenameAsyncNode* renameNode = nullptr;
    UFTP_DeleteAsyncNode* deleteNode = nullptr;
    UFTP_CommandAsyncNode* commandNode = nullptr;

    EFTP_CommandType commandType = EFTP_CommandType::E_NONE;
    FString domainOrIP;
    // The user name of a connect, the current name of a rename.
    FString userOrOldName;
    FString newName;
    FString password;
    // List: the optional directory or file. Download: the server file. Delete: the file. Directory download: the
    // server directory. Upload: the local file.
    FString sourcePath;
    // Change directory: the directory. Download: the local directory. Upload: the server directory. Directory
    // download: the local directory.
    FString targetPath;
    FString command;
    FString parameter;
    int32 port = 21;
    // The listed size of a server file, for the file jobs that a directory download builds.
    int64 fileSize = 0;
    // Download: sourcePath is fetched as it stands, also when it is one name after a slash (a file of the server's
    // root folder, which a directory download names so).
    bool keepServerPath = false;
    EFTP_ClientDirectoryType directoryType = EFTP_ClientDirectoryType::E_gd;
    bool includingSubdirectories = false;
    bool resume = false;
    bool writeLogs = false;
    bool tellServerToUseUTF8 = true;
    // Connect: the resolver to ask when the system cannot resolve domainOrIP. addJob copies the library's setting
    // in on the game thread, so a change reaches the connects queued after it and never one under way.
    FString fallbackDNSServer;
    int32 fallbackDNSPort = 53;
};
