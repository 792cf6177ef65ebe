#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "QuaylinkTypes.h"

#include "FTP_UploadFileAsyncNode.generated.h"

// Uploads one local file into a server directory as uploadFile does, with its progress.
UCLASS()
class QUAYLINK_API UFTP_UploadFileAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FFTPUploadFileDelegate, FString, errorMessage, float,
                                                  megabyteLeft, float, megabyteSent, int32, percent, float,
                                                  speedInMegabit);

    UFTP_UploadFileAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPUploadFileDelegate OnSuccess;
    UPROPERTY(BlueprintAssignable)
    FFTPUploadFileDelegate OnFail;
    UPROPERTY(BlueprintAssignable)
    FFTPUploadFileDelegate OnProgress;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_UploadFileAsyncNode* uploadFileAsyncNode(bool resume, FString filePathWithFile,
                                                         EFTP_ClientDirectoryType directoryType,
                                                         FString filePathOnServer);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread. Result code 0 failure and 2 success are final, 1 is progress; any other code fires nothing.
    void jobComplete(FString errorMessage, int32 resultCode, float megabyteLeft, float megabyteSent, int32 percent,
                     float speedInMegabit);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
