#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "QuaylinkTypes.h"

#include "FTP_DownloadFileAsyncNode.generated.h"

// Downloads one server file into a local directory as downloadFile does, with its progress.
UCLASS()
class QUAYLINK_API UFTP_DownloadFileAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FFTPDownloadFileDelegate, FString, errorMessage, float,
                                                  megabyteLeft, float, megabyteSent, int32, percent, float,
                                                  speedInMegabit);

    UFTP_DownloadFileAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPDownloadFileDelegate OnSuccess;
    UPROPERTY(BlueprintAssignable)
    FFTPDownloadFileDelegate OnFail;
    UPROPERTY(BlueprintAssignable)
    FFTPDownloadFileDelegate OnProgress;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_DownloadFileAsyncNode* downloadFileAsyncNode(bool resume, FString filePathWithFileOnServer,
                                                             FString downloadDir,
                                                             EFTP_ClientDirectoryType directoryType);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread. Result code 0 failure and 2 success are final, 1 is progress; any other code fires nothing.
    void jobComplete(FString errorMessage, int32 resultCode, float megabyteLeft, float megabyteSent, int32 percent,
                     float speedInMegabit);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
