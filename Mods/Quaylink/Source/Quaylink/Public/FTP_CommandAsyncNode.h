#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"

#include "FTP_CommandAsyncNode.generated.h"

// Sends a raw command line, as sendFTP_Command does, and hands over the server's reply.
UCLASS()
class QUAYLINK_API UFTP_CommandAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFTPCommandDelegate, FString, serverMessage);

    UFTP_CommandAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPCommandDelegate OnFinish;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_CommandAsyncNode* sendFTP_CommandAsyncNode(FString command, FString optionalParamter);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread: the server's reply to the command.
    void jobComplete(FString serverMessage);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
