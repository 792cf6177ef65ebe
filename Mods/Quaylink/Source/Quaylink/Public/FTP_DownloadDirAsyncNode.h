#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "QuaylinkTypes.h"

#include "FTP_DownloadDirAsyncNode.generated.h"

// Downloads a server directory, and with includingSubdirectories its whole tree, into a local directory: the
// walk reports each directory level, then every file its progress, then the end. Only a node queues this job.
UCLASS()
class QUAYLINK_API UFTP_DownloadDirAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_SevenParams(FFTPDownloadDirDelegate, FString, errorMessage, int32,
                                                   filesToDownload, int32, filesDownloaded, int32, percent, int32,
                                                   filePercent, FString, file, float, speedInMegabit);

    UFTP_DownloadDirAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPDownloadDirDelegate OnFinish;
    UPROPERTY(BlueprintAssignable)
    FFTPDownloadDirDelegate OnDetermineData;
    UPROPERTY(BlueprintAssignable)
    FFTPDownloadDirDelegate OnFileProgress;

    // The values of the most recent jobComplete, which jobCompleteFile carries on. Worker thread only.
    int32 filesToDownload = 0;
    int32 filesDownloaded = 0;
    int32 percent = 0;
    FString file;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_DownloadDirAsyncNode* downloadDirectoryAsyncNode(FString optionalFilePathOnServer,
                                                                 FString localDownloadDir,
                                                                 EFTP_ClientDirectoryType directoryType,
                                                                 bool includingSubdirectories);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread. Result code 1 is a directory walked, 3 file progress and 2 the final end; any other code
    // fires nothing.
    void jobComplete(FString errorMessage, int32 resultCode, int32 filesToDownload, int32 filesDownloaded,
                     int32 percent, int32 filePercent, FString file, float speedInMegabit);
    // Worker thread: the progress of the file being transferred, with the counts of the last report.
    void jobCompleteFile(int32 filePercent, float speedInMegabit);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
