#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"

#include "FTP_ChangeDirAsyncNode.generated.h"

// Changes the server's working directory as changeWorkingDirectory does.
UCLASS()
class QUAYLINK_API UFTP_ChangeDirAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFTPChangeDirDelegate, FString, errorMessage);

    UFTP_ChangeDirAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPChangeDirDelegate OnSuccess;
    UPROPERTY(BlueprintAssignable)
    FFTPChangeDirDelegate OnFail;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_ChangeDirAsyncNode* changeWorkingDirectoryAsyncNode(FString directory);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread: the server's reply, and whether it was the one the operation wanted.
    void jobComplete(FString errorMessage, bool success);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
