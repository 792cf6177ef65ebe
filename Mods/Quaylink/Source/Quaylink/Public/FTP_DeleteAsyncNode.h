#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"

#include "FTP_DeleteAsyncNode.generated.h"

// Deletes a server file as deleteFile does.
UCLASS()
class QUAYLINK_API UFTP_DeleteAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFTPDeleteDelegate, FString, errorMessage);

    UFTP_DeleteAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPDeleteDelegate OnSuccess;
    UPROPERTY(BlueprintAssignable)
    FFTPDeleteDelegate OnFail;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_DeleteAsyncNode* deleteFileAsyncNode(FString fileName);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread: the server's reply, and whether it was the one the operation wanted.
    void jobComplete(FString errorMessage, bool success);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
