#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"

#include "FTP_DisconnectAsyncNode.generated.h"

// Closes the session once the jobs queued before it have run; unlike disconnectFTP_Server it cancels no
// transfer.
UCLASS()
class QUAYLINK_API UFTP_DisconnectAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFTPDisconnectDelegate, FString, serverMessage);

    UFTP_DisconnectAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPDisconnectDelegate OnFinish;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_DisconnectAsyncNode* disconnectFTP_ServerAsncNode();

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread: the reply to QUIT, empty when no connection was open.
    void jobComplete(FString serverMessage);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
