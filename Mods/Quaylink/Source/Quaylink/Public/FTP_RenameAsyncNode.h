#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"

#include "FTP_RenameAsyncNode.generated.h"

// Renames a server file as renameFile does.
UCLASS()
class QUAYLINK_API UFTP_RenameAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFTPRenameDelegate, FString, errorMessage);

    UFTP_RenameAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPRenameDelegate OnSuccess;
    UPROPERTY(BlueprintAssignable)
    FFTPRenameDelegate OnFail;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_RenameAsyncNode* renameFileAsyncNode(FString oldFileName, FString newFileName);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread: the server's reply, and whether it was the one the operation wanted.
    void jobComplete(FString errorMessage, bool success);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
