#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"

#include "FTP_ConnectAsyncNode.generated.h"

// Connects to a server as connectToFTP_Server does (closing the session that is open) and reports the login.
UCLASS()
class QUAYLINK_API UFTP_ConnectAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFTPConnectDelegate, FString, errorMessage);

    UFTP_ConnectAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPConnectDelegate OnSuccess;
    UPROPERTY(BlueprintAssignable)
    FFTPConnectDelegate OnFail;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_ConnectAsyncNode* connectToFTP_ServerAsyncNode(FString domainOrIP, int32 port, FString user,
                                                               FString password, bool writeLogs,
                                                               bool tellServerToUseUTF8);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread: the login's outcome, with the server's last reply or the failure text.
    void jobComplete(FString errorMessage, bool success);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
